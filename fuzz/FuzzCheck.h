// How a fuzz target reports a broken promise: the promise on the error stream, then a crash
// libFuzzer keeps.
#pragma once

#include <cstdio>
#include <cstdlib>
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

}  // namespace glutwacht::fuzz
