// POSIX side of the signals to stop: a pipe the handler writes the signal to, and the work run
// in a second process that a signal ends before the tidying up.
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/StopSignals.h"

namespace glutwacht::platform {
namespace {

constexpr std::array<int, 3> kSignals{SIGINT, SIGTERM, SIGHUP};

int g_signalPipe[2] = {-1, -1};
std::vector<int> g_caught;

void writeSignalToPipe(int signal) {
  const int savedErrno = errno;
  const auto byte = static_cast<unsigned char>(signal);
  // A full pipe already holds a signal to act on: nothing is lost.
  [[maybe_unused]] const ssize_t written = ::write(g_signalPipe[1], &byte, 1);
  errno = savedErrno;
}

void closePipe(int (&ends)[2]) {
  for (int& end : ends) {
    if (end >= 0) ::close(end);
    end = -1;
  }
}

}  // namespace

StopSignals::StopSignals() {
  if (::pipe2(g_signalPipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
  for (const int signal : kSignals) {
    struct sigaction previous {};
    if (::sigaction(signal, nullptr, &previous) != 0 || previous.sa_handler == SIG_IGN) continue;
    struct sigaction action {};
    action.sa_handler = writeSignalToPipe;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    if (::sigaction(signal, &action, nullptr) == 0) g_caught.push_back(signal);
  }
}

StopSignals::~StopSignals() {
  for (const int signal : g_caught) std::signal(signal, SIG_DFL);
  g_caught.clear();
  closePipe(g_signalPipe);
}

int StopSignals::descriptor() const {
  return g_signalPipe[0];
}

int StopSignals::takeSignal() {
  unsigned char signal = 0;
  return g_signalPipe[0] >= 0 && ::read(g_signalPipe[0], &signal, 1) == 1 ? signal : 0;
}

void StopSignals::endBy(int signal) {
  std::signal(signal, SIG_DFL);
  std::raise(signal);
  std::_Exit(128 + signal);
}

int runStoppable(StopSignals& signals, const std::function<int()>& work,
                 const std::function<void()>& tidyUp) {
  std::fflush(nullptr);
  const pid_t child = signals.descriptor() < 0 ? -1 : ::fork();
  if (child < 0) return work();
  if (child == 0) {
    // The work stops as any program would: the signals' own actions come back.
    for (const int signal : g_caught) std::signal(signal, SIG_DFL);
    const int status = work();
    std::fflush(nullptr);
    std::_Exit(status);
  }
  for (;;) {
    int status = 0;
    const pid_t ended = ::waitpid(child, &status, WNOHANG);
    if (ended == child && WIFEXITED(status)) return WEXITSTATUS(status);
    if (ended == child || (ended < 0 && errno != EINTR)) {
      // Ended by a signal of its own (Ctrl+C reaches the whole process group):
      // this process ends the same way, once it has tidied up.
      tidyUp();
      StopSignals::endBy(ended == child && WIFSIGNALED(status) ? WTERMSIG(status) : SIGTERM);
    }
    if (const int signal = signals.takeSignal(); signal != 0) {
      ::kill(child, SIGKILL);
      while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
      }
      tidyUp();
      StopSignals::endBy(signal);
    }
    pollfd wait{signals.descriptor(), POLLIN, 0};
    ::poll(&wait, 1, 20);
  }
}

}  // namespace glutwacht::platform
