// Reading the arguments and setting up the console, per system.
#include "cli/CommandLineArguments.h"

#ifdef _WIN32
#include "platform/win32/WideText.h"
// The shell's header needs windows.h, which WideText.h brings, before it.
#include <shellapi.h>
#endif

namespace glutwacht::cli {

#ifdef _WIN32

std::vector<std::string> commandLineArguments(int /*argc*/, char** /*argv*/) {
  int count = 0;
  wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &count);
  std::vector<std::string> result;
  if (arguments == nullptr) return result;
  for (int i = 1; i < count; ++i) result.push_back(platform::utf8FromWide(arguments[i]));
  LocalFree(arguments);
  return result;
}

void prepareConsole() {
  SetConsoleOutputCP(CP_UTF8);
  SetConsoleCP(CP_UTF8);
}

#else

std::vector<std::string> commandLineArguments(int argc, char** argv) {
  return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc);
}

void prepareConsole() {}

#endif

}  // namespace glutwacht::cli
