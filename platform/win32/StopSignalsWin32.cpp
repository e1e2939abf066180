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

int runStoppable(StopSignals& caught, const std::function<int()>& work,
                 const std::function<void()>& tidyUp) {
  static_cast<void>(caught);
  static_cast<void>(tidyUp);
  return work();
}

}  // namespace glutwacht::platform
