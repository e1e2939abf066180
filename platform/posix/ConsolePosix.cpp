// The console on POSIX systems, which speak UTF-8 already.
#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>
#include <cerrno>
#include <csignal>

#include "platform/Console.h"
#include "text/Catalog.h"

namespace glutwacht::platform {

std::vector<std::string> commandLineArguments(int argc, char** argv) {
  return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc);
}

void prepareConsole() {
  // A standard stream that was closed would be handed to the next file opened,
  // and output meant for the terminal could land in a script. /dev/null opened
  // for reading takes its place: writes to it still fail, and are reported.
  for (const int stream : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
    if (::fcntl(stream, F_GETFD) == -1 && errno == EBADF) {
      const int placeholder = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
      if (placeholder != stream && placeholder >= 0) ::close(placeholder);
    }
  }
  // A closed pipe (a reader that ended early) then fails the write, which the
  // program reports, instead of ending the program without a word.
  std::signal(SIGPIPE, SIG_IGN);
}

bool standardInputIsTerminal() {
  return ::isatty(STDIN_FILENO) != 0;
}

bool standardErrorIsTerminal() {
  return ::isatty(STDERR_FILENO) != 0;
}

int standardOutputColumns() {
  winsize size{};
  if (::isatty(STDOUT_FILENO) == 0 || ::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0) return 0;
  return size.ws_col;
}

std::string_view unwritableFolderAdvice() {
  return tr("Bitte die Schreibrechte des Spielordners prüfen.");
}

}  // namespace glutwacht::platform
