// Windows side of the signals to stop: a console program there ends by Ctrl+C without a signal
// of this kind to catch, so nothing is caught.
#include <cstdlib>

#include "platform/StopSignals.h"

namespace glutwacht::platform {

StopSignals::StopSignals() = default;
StopSignals::~StopSignals() = default;

int StopSignals::descriptor() const {
  return -1;
}

int StopSignals::takeSignal() {
  return 0;
}

void StopSignals::endBy(int signal) {
  std::_Exit(128 + signal);
}

struct StopWatch::Watch {};

StopWatch::StopWatch(std::function<void()> tidyUp) : m_watch(std::make_unique<Watch>()) {
  (void)tidyUp;
}

StopWatch::~StopWatch() = default;

}  // namespace glutwacht::platform
