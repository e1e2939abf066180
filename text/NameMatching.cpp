// Canonical decomposition and simple case folding, from tables of the Unicode Character Database.
#include "text/NameMatching.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "text/Utf.h"

namespace glutwacht::text {
namespace {

struct CodePointPair {
  char32_t from;
  char32_t to;
};

struct Decomposition {
  char32_t codePoint;
  std::uint16_t start;  // into kDecompositionParts
  std::uint8_t length;
};

struct CombiningClassRange {
  char32_t first;
  char32_t last;
  std::uint8_t combiningClass;
};

#include "text/UnicodeTables.inc"

// Hangul syllables decompose by arithmetic rather than by table.
constexpr char32_t kHangulFirst = 0xAC00;
constexpr char32_t kHangulCount = 11172;
constexpr char32_t kLeadingFirst = 0x1100;
constexpr char32_t kVowelFirst = 0x1161;
constexpr char32_t kTrailingFirst = 0x11A7;
constexpr char32_t kVowelCount = 21;
constexpr char32_t kTrailingCount = 28;

void appendDecomposed(char32_t c, std::u32string& out) {
  if (c >= kHangulFirst && c < kHangulFirst + kHangulCount) {
    const char32_t index = c - kHangulFirst;
    out += kLeadingFirst + index / (kVowelCount * kTrailingCount);
    out += kVowelFirst + (index % (kVowelCount * kTrailingCount)) / kTrailingCount;
    if (index % kTrailingCount != 0) out += kTrailingFirst + index % kTrailingCount;
    return;
  }
  const auto found = std::lower_bound(
      kCanonicalDecompositions.begin(), kCanonicalDecompositions.end(), c,
      [](const Decomposition& entry, char32_t value) { return entry.codePoint < value; });
  if (found == kCanonicalDecompositions.end() || found->codePoint != c) {
    out += c;
    return;
  }
  out.append(kDecompositionParts.data() + found->start, found->length);
}

std::uint8_t combiningClass(char32_t c) {
  const auto found = std::lower_bound(
      kCombiningClasses.begin(), kCombiningClasses.end(), c,
      [](const CombiningClassRange& range, char32_t value) { return range.last < value; });
  return found != kCombiningClasses.end() && found->first <= c ? found->combiningClass : 0;
}

// Unicode's canonical ordering: each run of combining marks is sorted by
// class, stably, so that marks of different classes compare in one order.
void orderMarks(std::u32string& text) {
  std::size_t i = 0;
  while (i < text.size()) {
    if (combiningClass(text[i]) == 0) {
      ++i;
      continue;
    }
    std::size_t end = i;
    while (end < text.size() && combiningClass(text[end]) != 0) ++end;
    std::stable_sort(text.begin() + static_cast<std::ptrdiff_t>(i),
                     text.begin() + static_cast<std::ptrdiff_t>(end),
                     [](char32_t a, char32_t b) { return combiningClass(a) < combiningClass(b); });
    i = end;
  }
}

std::u32string decomposed(std::u32string_view text) {
  std::u32string result;
  result.reserve(text.size());
  for (const char32_t c : text) appendDecomposed(c, result);
  orderMarks(result);
  return result;
}

char32_t folded(char32_t c) {
  const auto found =
      std::lower_bound(kSimpleCaseFolding.begin(), kSimpleCaseFolding.end(), c,
                       [](const CodePointPair& pair, char32_t value) { return pair.from < value; });
  return found != kSimpleCaseFolding.end() && found->from == c ? found->to : c;
}

}  // namespace

std::u32string canonicalKey(std::string_view utf8) {
  return decomposed(codePointsFromUtf8(utf8));
}

std::u32string caselessKey(std::string_view utf8) {
  std::u32string text = canonicalKey(utf8);
  for (char32_t& c : text) c = folded(c);
  // A folded character may decompose or order differently from the one it
  // came from, so the folded text is brought into canonical form once more.
  return decomposed(text);
}

}  // namespace glutwacht::text
