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

namespace {

constexpr int kOpenFlags = O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK;

// A lock file the player may not write (left by a run as root, or made
// immutable) is opened for reading: flock locks it all the same, so that one
// such run never shuts the player out.
int openForLocking(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | kOpenFlags, 0666);
  if (fd >= 0 || (errno != EACCES && errno != EPERM && errno != EROFS)) return fd;
  const int refused = errno;
  const int readOnly = ::open(path.c_str(), O_RDONLY | kOpenFlags);
  if (readOnly >= 0) return readOnly;
  errno = refused;
  return -1;
}

bool openForWriting(int fd) {
  return (::fcntl(fd, F_GETFL) & O_ACCMODE) != O_RDONLY;
}

}  // namespace

OpenedLockFile openLockFile(const std::string& path) {
  const int fd = openForLocking(path);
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

// Two locks on the whole file, both needed. An open-file-description lock (fcntl)
// meets the POSIX locks Wine's LockFileEx sets for Windows programs, and belongs
// to this open file, so no other descriptor's close lets it go; it needs the file
// open for writing. flock needs only reading, so it is what every run of this
// program meets, also one whose lock file was left by another user.
int tryLock(const FileLock& file) {
  const int fd = static_cast<int>(file.handle());
  [[maybe_unused]] bool recordLocked = false;
#ifdef F_OFD_SETLK
  struct flock whole {};
  whole.l_type = F_WRLCK;
  whole.l_whence = SEEK_SET;
  if (openForWriting(fd)) {
    if (::fcntl(fd, F_OFD_SETLK, &whole) == 0) {
      recordLocked = true;
    } else if (errno == EAGAIN || errno == EACCES) {
      return kHeldElsewhere;
    } else if (errno != EINVAL) {  // EINVAL: a system or file system without them
      return errno;
    }
  }
#endif
  if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return 0;
  const int error = errno;
#ifdef F_OFD_SETLK
  if (recordLocked) {
    whole.l_type = F_UNLCK;
    ::fcntl(fd, F_OFD_SETLK, &whole);
  }
#endif
  return error == EWOULDBLOCK ? kHeldElsewhere : error;
}

}  // namespace locking
}  // namespace glutwacht::platform
