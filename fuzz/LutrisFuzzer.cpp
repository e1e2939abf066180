// Feeds Lutris game configurations of any bytes to the reader of the Wine prefix they name.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "locate/posix/LutrisGames.h"

namespace glutwacht::fuzz {
namespace {

using locate::wine::lutrisGamePrefix;
using locate::wine::LutrisPrefix;

bool same(const LutrisPrefix& a, const LutrisPrefix& b) {
  return a.prefix == b.prefix && a.damage == b.damage;
}

std::string withCrLf(std::string_view text) {
  std::string out;
  for (const char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

void check(std::string_view yml) {
  const LutrisPrefix prefix = lutrisGamePrefix(yml);
  require(prefix.damage.empty() || prefix.prefix.empty(), "a damaged file names no prefix");

  // A comment line in front, and a block after the file's own, change nothing.
  require(same(lutrisGamePrefix("# Lutris\n" + std::string(yml)), prefix),
          "a comment line in front changes nothing");
  require(same(lutrisGamePrefix(std::string(yml) + "\nwine:\n  prefix: /anderswo\n"), prefix),
          "the prefix of a later block is not the game's");
  // A file saved with Windows line breaks (unless it carries CRs of its own, which then
  // end up inside a line).
  if (std::find(yml.begin(), yml.end(), '\r') == yml.end()) {
    require(same(lutrisGamePrefix(withCrLf(yml)), prefix), "CR LF line breaks change nothing");
  }
}

}  // namespace
}  // namespace glutwacht::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  glutwacht::fuzz::check({reinterpret_cast<const char*>(data), size});
  return 0;
}
