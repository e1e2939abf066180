// Taking the lock, on every system: one try after another until it is had or the patience is spent.
#include "platform/FileLock.h"

#include <thread>

#include "platform/FileLockSteps.h"

namespace glutwacht::platform {

FileLockAttempt lockFile(const std::string& path, std::chrono::milliseconds patience) {
  FileLockAttempt attempt;
  locking::OpenedLockFile opened = locking::openLockFile(path);
  if (!opened.file) {
    attempt.failure = systemErrorText(opened.error);
    return attempt;
  }
  const auto giveUp = std::chrono::steady_clock::now() + patience;
  for (;;) {
    const int result = locking::tryLock(*opened.file);
    if (result == 0) {
      attempt.lock = std::move(opened.file);
      return attempt;
    }
    if (result != locking::kHeldElsewhere) {
      attempt.failure = systemErrorText(result);
      return attempt;
    }
    if (std::chrono::steady_clock::now() >= giveUp) {
      attempt.busy = true;
      return attempt;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

}  // namespace glutwacht::platform
