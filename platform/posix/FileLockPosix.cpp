// POSIX side of the lock that programs working on one game take in turn.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/FileLockSteps.h"

namespace glutwacht::platform {

FileLock::~FileLock() {
  ::close(static_cast<int>(m_handle));
}

namespace locking {

OpenedLockFile openLockFile(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0666);
  // Only a missing folder makes the open fail with ENOENT; Windows calls that a
  // path it cannot find.
  if (fd < 0) return {.file = nullptr, .error = errno == ENOENT ? ENOTDIR : errno};
  auto file = std::make_unique<FileLock>(fd);
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    return {.file = nullptr, .error = S_ISDIR(info.st_mode) ? EISDIR : ENODEV};
  }
  return {.file = std::move(file), .error = 0};
}

// An open-file-description lock belongs to this open file, not to the process,
// so no other descriptor's close lets it go, and it meets the POSIX locks
// Wine's LockFileEx sets for Windows programs.
int tryLock(const FileLock& file) {
  const int fd = static_cast<int>(file.handle());
#ifdef F_OFD_SETLK
  struct flock whole {};
  whole.l_type = F_WRLCK;
  whole.l_whence = SEEK_SET;
  if (::fcntl(fd, F_OFD_SETLK, &whole) == 0) return 0;
  if (errno == EAGAIN || errno == EACCES) return kHeldElsewhere;
  // A system or file system without them: flock instead.
  if (errno != EINVAL) return errno;
#endif
  if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return 0;
  return errno == EWOULDBLOCK ? kHeldElsewhere : errno;
}

}  // namespace locking
}  // namespace glutwacht::platform
