// Taking the lock, on every system: one try after another until it is had or the patience is spent.
#include "platform/FileLock.h"

#include <thread>

#include "platform/Error.h"
#include "platform/FileLockSteps.h"
#include "platform/FileSystem.h"

namespace glutwacht::platform {

std::unique_ptr<FileLock> lockFile(const std::string& path, std::chrono::milliseconds patience) {
  locking::OpenedLockFile opened = locking::openLockFile(path);
  if (!opened.file) throw Error(systemProblem(opened.error));
  const auto giveUp = std::chrono::steady_clock::now() + patience;
  for (;;) {
    const int result = locking::tryLock(*opened.file);
    if (result == 0) return std::move(opened.file);
    if (result != locking::kHeldElsewhere) throw Error(systemProblem(result));
    if (std::chrono::steady_clock::now() >= giveUp) return nullptr;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

}  // namespace glutwacht::platform
