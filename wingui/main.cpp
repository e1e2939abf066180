// Glutwacht's window program for Windows: switches Caesar IV's scenario events off and on again.
#include "wingui/Program.h"
#include "wingui/Windows.h"

int WINAPI wWinMain(HINSTANCE /*instance*/, HINSTANCE /*previous*/, PWSTR /*commandLine*/,
                    int /*show*/) {
  return glutwacht::win::runProgram();
}
