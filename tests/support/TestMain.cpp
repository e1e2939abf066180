// The main of every test program; on Windows it keeps a crash from opening a
// dialog that would hang the run.
#include <gtest/gtest.h>

#ifdef _WIN32
#include <stdlib.h>
#include <windows.h>
#endif

int main(int argc, char** argv) {
#ifdef _WIN32
  SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX | SEM_NOOPENFILEERRORBOX);
  // Failed assertions and abort() report on standard error, not in a window.
  _set_error_mode(_OUT_TO_STDERR);
#endif
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
