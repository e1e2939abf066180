// The main of every test program; on Windows it keeps a crash from opening a
// dialog that would hang the run.
#include <gtest/gtest.h>

#include <stdlib.h>

#ifdef _WIN32
#include <windows.h>
#endif

int main(int argc, char** argv) {
#ifdef _WIN32
  SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX | SEM_NOOPENFILEERRORBOX);
  // Failed assertions and abort() report on standard error, not in a window.
  _set_error_mode(_OUT_TO_STDERR);
#endif
  // The tests read the program's German texts, whatever the machine's language; a test of
  // another language asks for it. Programs the tests start inherit it.
#ifdef _WIN32
  _putenv_s("LANGUAGE", "de");
#else
  setenv("LANGUAGE", "de", 1);
#endif
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
