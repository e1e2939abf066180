// The two steps of taking a file lock that each system takes its own way; only
// FileLock.cpp, which waits and tries again, uses them.
#pragma once

#include <memory>
#include <string>

#include "platform/FileLock.h"

namespace glutwacht::platform::locking {

struct OpenedLockFile {
  std::unique_ptr<FileLock> file;  // open, not yet locked
  int error = 0;                   // the system's error number when it could not be opened
};

// Opens `path` for locking, creating it when missing. Only a file will do: a
// folder, pipe or device of that name is refused with the system's number for it.
OpenedLockFile openLockFile(const std::string& path);

// What tryLock answers while another program holds the lock.
inline constexpr int kHeldElsewhere = -1;

// Locks the whole file without waiting: 0 when it is locked now, kHeldElsewhere
// while another program holds it, otherwise the system's error number.
int tryLock(const FileLock& file);

}  // namespace glutwacht::platform::locking
