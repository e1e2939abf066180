// Feeds Lutris game configurations and Bottles' bottles of any bytes to their YAML reader.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzCheck.h"
#include "locate/posix/LutrisGames.h"

namespace glutwacht::fuzz {
namespace {

using locate::wine::lutrisGamePrefix;
using locate::wine::LutrisPrefix;

// The same reading: the same values, or damage in both (its text names the line).
bool same(const LutrisPrefix& a, const LutrisPrefix& b) {
  return a.prefix == b.prefix && a.exe == b.exe && a.damage.empty() == b.damage.empty();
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
  require(prefix.damage.empty() || (prefix.prefix.empty() && prefix.exe.empty()),
          "a damaged file names neither prefix nor program");
  // A file saved with Windows line breaks (unless it carries CRs of its own, which then
  // end up inside a line).
  if (std::find(yml.begin(), yml.end(), '\r') == yml.end()) {
    require(same(lutrisGamePrefix(withCrLf(yml)), prefix), "CR LF line breaks change nothing");
  }
  const std::vector<std::string> programs = locate::wine::bottlePrograms(yml);
  require(std::none_of(programs.begin(), programs.end(),
                       [](const std::string& program) { return program.empty(); }),
          "a bottle's program without a path is left out");
}

}  // namespace
}  // namespace glutwacht::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  glutwacht::fuzz::check({reinterpret_cast<const char*>(data), size});
  return 0;
}
