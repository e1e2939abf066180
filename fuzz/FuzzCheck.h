// How a fuzz target reports a broken promise: the promise on the error stream, then a crash
// libFuzzer keeps.
#pragma once

#include <sys/mman.h>
#include <sys/types.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace glutwacht::fuzz {

// Ends the run so that libFuzzer saves the input; `promise` says what held no longer.
[[noreturn]] inline void broken(std::string_view promise) {
  std::fprintf(stderr, "\nBROKEN: %.*s\n", static_cast<int>(promise.size()), promise.data());
  std::abort();
}

inline void require(bool holds, std::string_view promise) {
  if (!holds) broken(promise);
}

// A path to a file holding `bytes`, for code that reads game files by their
// path: a file in memory, reached through /proc, costs no disk and is a
// regular file like a real one. One file per program, rewritten by each call.
inline std::string fileHolding(std::string_view bytes) {
  static const int fd = memfd_create("glutwacht-fuzz-input", MFD_CLOEXEC);
  require(fd >= 0, "a file in memory can be made");
  require(ftruncate(fd, 0) == 0, "the file in memory can be emptied");
  std::size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t n =
        pwrite(fd, bytes.data() + written, bytes.size() - written, static_cast<off_t>(written));
    require(n > 0, "the file in memory takes the bytes");
    written += static_cast<std::size_t>(n);
  }
  return "/proc/self/fd/" + std::to_string(fd);
}

// ASCII letters in upper case, written here rather than taken from the program, so that a check
// of letter case does not lean on the code it checks.
inline std::string asciiUpper(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return upper;
}

}  // namespace glutwacht::fuzz
