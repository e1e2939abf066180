// How a fuzz target reports a broken promise: the promise on the error stream, then a crash
// libFuzzer keeps.
#pragma once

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
