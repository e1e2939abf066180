// Win32 implementation of the lock that programs working on one game take in turn.
#include <thread>

#include "platform/FileLock.h"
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

FileLockAttempt lockFile(const std::string& path, std::chrono::milliseconds patience) {
  FileLockAttempt attempt;
  // Every program may open the file, so that the second one waits on the lock
  // rather than failing at the open.
  const HANDLE handle = ::CreateFileW(wideFromUtf8(path).c_str(), GENERIC_READ | GENERIC_WRITE,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    attempt.failure = systemErrorText(static_cast<int>(::GetLastError()));
    return attempt;
  }
  auto lock = std::make_unique<FileLock>(reinterpret_cast<std::intptr_t>(handle));
  if (::GetFileType(handle) != FILE_TYPE_DISK) {
    attempt.failure = systemErrorText(ERROR_BAD_FILE_TYPE);
    return attempt;
  }
  const auto giveUp = std::chrono::steady_clock::now() + patience;
  for (;;) {
    OVERLAPPED first{};
    if (::LockFileEx(handle, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0,
                     &first) != 0) {
      attempt.lock = std::move(lock);
      return attempt;
    }
    const DWORD code = ::GetLastError();
    if (code != ERROR_LOCK_VIOLATION && code != ERROR_IO_PENDING) {
      attempt.failure = systemErrorText(static_cast<int>(code));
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
