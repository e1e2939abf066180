// A lock that programs working on the same files take in turn, through a lock file they share.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

namespace glutwacht::platform {

// Held from a successful lockFile until destroyed. The system lets it go when
// the program ends in any way, a killed one included, so that a lock is never
// left behind. On POSIX it is flock on the whole file together with an
// open-file-description lock (fcntl), which Wine's LockFileEx meets, where the
// file may be written; a lock file the program may only read (another user's)
// gets flock alone. On Windows a LockFileEx lock.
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

// Opens `path` (creating it when missing) and locks it. While another program
// holds it, tries again until `patience` has passed; null when another program
// held it all the time. The file is left in place when the lock goes: removing
// it would let a third program lock a new file while a second still waits on
// the old one. Raises Error with the system's reason as its text when the lock
// file cannot be opened or locked.
std::unique_ptr<FileLock> lockFile(const std::string& path, std::chrono::milliseconds patience);

}  // namespace glutwacht::platform
