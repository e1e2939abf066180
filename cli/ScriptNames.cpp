// Matching typed names against the list's entries.
#include "cli/ScriptNames.h"

namespace glutwacht::cli {
namespace {

// Folds the 26 ASCII capitals alone and passes other bytes through unchanged, so the two cases of
// an umlaut stay different.
char lowerAscii(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool equalIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (lowerAscii(a[i]) != lowerAscii(b[i])) return false;
  }
  return true;
}

// `ignoreCase` governs the name but not the extension, which is compared without case in both
// modes: "Amida" names "Amida.CS" even when case counts.
bool names(std::string_view entry, std::string_view name, bool ignoreCase) {
  const auto same = [ignoreCase](std::string_view a, std::string_view b) {
    return ignoreCase ? equalIgnoringCase(a, b) : a == b;
  };
  constexpr std::string_view kExtension = ".cs";
  if (same(entry, name)) return true;
  // The length test must come first: it guarantees that both substr calls start within `entry`.
  return entry.size() == name.size() + kExtension.size() &&
         same(entry.substr(0, name.size()), name) &&
         equalIgnoringCase(entry.substr(name.size()), kExtension);
}

}  // namespace

std::optional<int> findListedScript(const std::vector<std::string>& entries,
                                    std::string_view name) {
  std::optional<int> caseless;
  int caselessMatches = 0;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    // An exact match wins at once, however many caseless ones came before. Without one, two
    // caseless matches are ambiguous: "Roma" finds nothing between "roma.cs" and "ROMA.cs".
    if (names(entries[i], name, false)) return static_cast<int>(i);
    if (names(entries[i], name, true)) {
      caseless = static_cast<int>(i);
      ++caselessMatches;
    }
  }
  if (caselessMatches == 1) return caseless;
  return std::nullopt;
}

}  // namespace glutwacht::cli
