// Feeds KeyValues text of any bytes (Steam's .vdf and .acf files) to the reader they share.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzCheck.h"
#include "locate/Vdf.h"

namespace glutwacht::fuzz {
namespace {

using locate::VdfDocument;
using locate::VdfEntry;

// Steam nests its blocks four or five deep; the reader refuses more than this.
constexpr int kDeepestBlock = 32;

// KeyValues text as Steam writes it, from entries: every key and text quoted, with the four
// escapes the format has.
void appendQuoted(std::string& out, std::string_view text) {
  out += '"';
  for (const char c : text) {
    if (c == '\\' || c == '"') {
      out += '\\';
      out += c;
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\t') {
      out += "\\t";
    } else {
      out += c;
    }
  }
  out += '"';
}

void write(const std::vector<VdfEntry>& entries, std::string& out) {
  for (const VdfEntry& entry : entries) {
    appendQuoted(out, entry.key);
    if (entry.isBlock) {
      out += "\n{\n";
      write(entry.children, out);
      out += "}\n";
    } else {
      out += "\t\t";
      appendQuoted(out, entry.text);
      out += '\n';
    }
  }
}

bool same(const std::vector<VdfEntry>& a, const std::vector<VdfEntry>& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const auto& x, const auto& y) {
    return x.key == y.key && x.text == y.text && x.isBlock == y.isBlock &&
           same(x.children, y.children);
  });
}

int deepestBlock(const std::vector<VdfEntry>& entries) {
  int deepest = 0;
  for (const VdfEntry& entry : entries) {
    require(entry.isBlock || entry.children.empty(), "a text entry holds no entries");
    require(!entry.isBlock || entry.text.empty(), "a block has no text of its own");
    if (entry.isBlock) deepest = std::max(deepest, 1 + deepestBlock(entry.children));
  }
  return deepest;
}

void check(std::string_view text) {
  const VdfDocument document = locate::parseVdf(text);
  require(deepestBlock(document.entries) <= kDeepestBlock, "no block is nested deeper than 32");

  // What was read, whole or up to the damage, is KeyValues text of its own: written as Steam
  // writes it, it reads back the same and undamaged.
  std::string written;
  write(document.entries, written);
  const VdfDocument reread = locate::parseVdf(written);
  require(reread.damage.empty(), "entries written again read back undamaged");
  require(same(reread.entries, document.entries), "entries written again read back the same");

  // Comments are skipped wherever they stand.
  const VdfDocument commented = locate::parseVdf("// Steam\n" + std::string(text));
  require(commented.damage == document.damage && same(commented.entries, document.entries),
          "a comment line in front changes nothing");

  // Steam compares keys ignoring letter case; the first entry of a key is the one found.
  for (const VdfEntry& entry : document.entries) {
    const VdfEntry* found = locate::findVdfEntry(document.entries, asciiUpper(entry.key));
    require(found != nullptr && found <= &entry, "a key is found whatever its letter case");
  }
}

}  // namespace
}  // namespace glutwacht::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  glutwacht::fuzz::check({reinterpret_cast<const char*>(data), size});
  return 0;
}
