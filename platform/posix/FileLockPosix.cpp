// POSIX implementation of the lock that programs working on one game take in turn.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <thread>

#include "platform/FileLock.h"

namespace glutwacht::platform {
namespace {

// Locks the whole file without waiting: 0, EWOULDBLOCK while another holds it,
// or the system's reason. An open-file-description lock belongs to this open
// file, not to the process, so no other descriptor's close lets it go, and it
// meets the POSIX locks Wine's LockFileEx sets for Windows programs.
int tryLock(int fd) {
#ifdef F_OFD_SETLK
  struct flock whole {};
  whole.l_type = F_WRLCK;
  whole.l_whence = SEEK_SET;
  if (::fcntl(fd, F_OFD_SETLK, &whole) == 0) return 0;
  if (errno == EAGAIN || errno == EACCES) return EWOULDBLOCK;
  // A system or file system without them: flock instead.
  if (errno != EINVAL) return errno;
#endif
  if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return 0;
  return errno == EWOULDBLOCK ? EWOULDBLOCK : errno;
}

}  // namespace

FileLock::~FileLock() {
  ::close(static_cast<int>(m_handle));
}

FileLockAttempt lockFile(const std::string& path, std::chrono::milliseconds patience) {
  FileLockAttempt attempt;
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0666);
  if (fd < 0) {
    attempt.failure = systemErrorText(errno == ENOENT ? ENOTDIR : errno);
    return attempt;
  }
  auto lock = std::make_unique<FileLock>(fd);
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    attempt.failure = systemErrorText(S_ISDIR(info.st_mode) ? EISDIR : ENODEV);
    return attempt;
  }
  const auto giveUp = std::chrono::steady_clock::now() + patience;
  for (;;) {
    const int code = tryLock(fd);
    if (code == 0) {
      attempt.lock = std::move(lock);
      return attempt;
    }
    if (code != EWOULDBLOCK) {
      attempt.failure = systemErrorText(code);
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
