// The console on POSIX systems, which speak UTF-8 already.
#include <unistd.h>

#include "platform/Console.h"
#include "text/Catalog.h"

namespace glutwacht::platform {

std::vector<std::string> commandLineArguments(int argc, char** argv) {
  return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc);
}

void prepareConsole() {}

bool standardInputIsTerminal() {
  return ::isatty(STDIN_FILENO) != 0;
}

std::string_view unwritableFolderAdvice() {
  return tr("Bitte die Schreibrechte des Spielordners prüfen.");
}

}  // namespace glutwacht::platform
