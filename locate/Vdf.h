// Reading Valve's KeyValues text files (.vdf, .acf), which Steam keeps its libraries and games in.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace glutwacht::locate {

// One key with either a text or a block of keys.
struct VdfEntry {
  std::string key;
  std::string text;
  std::vector<VdfEntry> children;
  bool isBlock = false;
};

struct VdfDocument {
  std::vector<VdfEntry> entries;
  // Empty for a whole file; otherwise what is wrong with it, in German. The
  // entries then hold what could be read before the damage.
  std::string damage;
};

// Steam writes
//   "libraryfolders" { "0" { "path" "/home/anna/.local/share/Steam" } }
// Keys and texts are quoted, with \\, \", \n and \t escaped, or bare words;
// "//" starts a comment and conditions such as [$WIN32] are ignored. A file cut
// off, with a brace too many or too few, a key without text, or blocks nested
// deeper than Steam ever nests them is damaged.
VdfDocument parseVdf(std::string_view text);

// The first entry whose key is `key` ignoring ASCII letter case, as Steam
// compares keys; nullptr when there is none.
const VdfEntry* findVdfEntry(const std::vector<VdfEntry>& entries, std::string_view key);

}  // namespace glutwacht::locate
