// Win32 side of the lock that programs working on one game take in turn.
#include "platform/FileLockSteps.h"
#include "platform/win32/WideText.h"

namespace glutwacht::platform {
namespace {

HANDLE handleOf(std::intptr_t handle) {
  return reinterpret_cast<HANDLE>(handle);
}

}  // namespace

FileLock::~FileLock() {
  // Closing the handle lets the lock go.
  ::CloseHandle(handleOf(m_handle));
}

namespace locking {

OpenedLockFile openLockFile(const std::string& path) {
  // Every program may open the file, so that the second one waits on the lock
  // rather than failing at the open.
  const HANDLE handle = ::CreateFileW(wideFromUtf8(path).c_str(), GENERIC_READ | GENERIC_WRITE,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    return {.file = nullptr, .error = static_cast<int>(::GetLastError())};
  }
  // Owned before anything else can fail: a handle lost here would keep the
  // file open, and so undeletable, until the program ends.
  std::unique_ptr<FileLock> file;
  try {
    file = std::make_unique<FileLock>(reinterpret_cast<std::intptr_t>(handle));
  } catch (...) {
    ::CloseHandle(handle);
    throw;
  }
  if (::GetFileType(handle) != FILE_TYPE_DISK)
    return {.file = nullptr, .error = ERROR_BAD_FILE_TYPE};
  return {.file = std::move(file), .error = 0};
}

int tryLock(const FileLock& file) {
  OVERLAPPED first{};
  if (::LockFileEx(handleOf(file.handle()), LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0,
                   1, 0, &first) != 0) {
    return 0;
  }
  const DWORD code = ::GetLastError();
  if (code == ERROR_LOCK_VIOLATION || code == ERROR_IO_PENDING) return kHeldElsewhere;
  return static_cast<int>(code);
}

}  // namespace locking
}  // namespace glutwacht::platform
