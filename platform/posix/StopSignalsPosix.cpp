// POSIX side of the signals to stop: a pipe the handler writes the signal to, and a thread that
// waits on it.
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <thread>
#include <utility>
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

struct StopWatch::Watch {
  StopSignals signals;
  int endPipe[2] = {-1, -1};  // written when the watch ends without a signal
  std::thread thread;

  ~Watch() {
    if (endPipe[1] >= 0) {
      [[maybe_unused]] const ssize_t written = ::write(endPipe[1], "", 1);
    }
    if (thread.joinable()) thread.join();
    closePipe(endPipe);
  }
};

StopWatch::StopWatch(std::function<void()> tidyUp) : m_watch(std::make_unique<Watch>()) {
  if (m_watch->signals.descriptor() < 0 || ::pipe2(m_watch->endPipe, O_CLOEXEC) != 0) return;
  m_watch->thread = std::thread([watch = m_watch.get(), tidyUp = std::move(tidyUp)] {
    std::array<pollfd, 2> waits{pollfd{watch->signals.descriptor(), POLLIN, 0},
                                pollfd{watch->endPipe[0], POLLIN, 0}};
    for (;;) {
      if (::poll(waits.data(), waits.size(), -1) < 0 && errno == EINTR) continue;
      if (waits[1].revents != 0) return;
      if (const int signal = watch->signals.takeSignal(); signal != 0) {
        tidyUp();
        StopSignals::endBy(signal);
      }
    }
  });
}

StopWatch::~StopWatch() = default;

}  // namespace glutwacht::platform
