// A lock that programs working on the same files take in turn, through a lock file they share.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/FileSystem.h"

namespace glutwacht::platform {

// Held from a successful lockFile until destroyed. The system lets it go when
// the program ends in any way, a killed one included, so that a lock is never
// left behind. On POSIX it is an open-file-description lock (fcntl) on the
// whole file, which Wine's LockFileEx meets, or flock where there is none; on
// Windows a LockFileEx lock.
class FileLock {
 public:
  explicit FileLock(std::intptr_t handle) : m_handle(handle) {}
  ~FileLock();
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

  // The system's handle of the open lock file (a descriptor on POSIX).
  std::intptr_t handle() const { return m_handle; }

 private:
  std::intptr_t m_handle;
};

struct FileLockAttempt {
  std::unique_ptr<FileLock> lock;  // set when taken
  bool busy = false;               // another program held it all the time
  Failure failure;                 // the lock file could not be opened or locked: why
};

// Opens `path` (creating it when missing) and locks it. While another program
// holds it, tries again until `patience` has passed. The file is left in place
// when the lock goes: removing it would let a third program lock a new file
// while a second still waits on the old one.
FileLockAttempt lockFile(const std::string& path, std::chrono::milliseconds patience);

}  // namespace glutwacht::platform
