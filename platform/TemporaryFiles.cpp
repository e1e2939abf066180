// Names of temporary files and injected write faults, the same on every system.
#include "platform/TemporaryFiles.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <random>
#include <string_view>

#include "platform/FileSystem.h"
#include "platform/Messages.h"

namespace glutwacht::platform {
namespace {

constexpr std::string_view kStart = ".glutwacht-";
constexpr std::string_view kEnd = ".tmp";

bool isAsciiLetterOrDigit(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// Bytes still written before writes fail; negative for no fault.
std::atomic<std::int64_t> g_budget{-1};
std::atomic<int> g_code{0};

}  // namespace

std::string temporaryFileName() {
  static constexpr std::string_view kCharacters =
      "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  static thread_local std::mt19937_64 random{std::random_device{}()};
  std::string name(kStart);
  std::uniform_int_distribution<std::size_t> pick(0, kCharacters.size() - 1);
  for (int i = 0; i < 12; ++i) name += kCharacters[pick(random)];
  return name.append(kEnd);
}

bool isTemporaryFileName(std::string_view name) {
  if (name.size() < kStart.size() + kEnd.size() || !name.starts_with(kStart) ||
      !name.ends_with(kEnd)) {
    return false;
  }
  const std::string_view middle =
      name.substr(kStart.size(), name.size() - kStart.size() - kEnd.size());
  return middle.size() >= 6 && middle.size() <= 32 &&
         std::all_of(middle.begin(), middle.end(), isAsciiLetterOrDigit);
}

void injectWriteFaults(std::int64_t bytes, int code) {
  g_code = code;
  g_budget = bytes < 0 ? -1 : bytes;
}

Problem writeFailure(int code) {
  return {.code = ProblemCode::Unspecified,
          .text = std::string(tr(messages::kStreamWriteError)),
          .systemReason = systemErrorText(code)};
}

namespace writeFaults {

std::size_t allowance(std::size_t size) {
  const std::int64_t budget = g_budget.load();
  if (budget < 0) return size;
  return static_cast<std::size_t>(std::min<std::int64_t>(budget, static_cast<std::int64_t>(size)));
}

void wrote(std::size_t bytes) {
  if (g_budget.load() >= 0) g_budget -= static_cast<std::int64_t>(bytes);
}

bool full() {
  return g_budget.load() == 0;
}

int code() {
  return g_code.load();
}

}  // namespace writeFaults

}  // namespace glutwacht::platform
