// The loops of the needle scan: the needles by the pair of letters they are found by, a portable
// loop, and the SSE2 and AVX2 loops over blocks of 16 and 32 bytes.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "script/NeedleScan.h"
#include "script/ScriptNeedles.h"

namespace glutwacht::needle_scan {

using Form = NeedleScan::Form;
using Found = NeedleScan::Found;

// A needle and where in it stands the pair of letters the scan looks for first.
struct Needle {
  std::u16string_view text;
  std::size_t pairAt = 0;
};

// The needles fall in four families by a pair of letters each of them holds:
// "Ru" (the run method), "On" (the event methods), "To" (the tool lines) and
// "Se" (the setters). Nearly every line of a script holds none of the pairs.
struct Family {
  char16_t first;
  char16_t second;
  std::array<Needle, 4> needles;  // an empty text after the last
};

constexpr Needle needleWithPair(std::u16string_view text, std::u16string_view pair) {
  return {text, text.find(pair)};
}

inline constexpr std::array<Family, 4> kFamilies{{
    {u'R', u'u', {{needleWithPair(needles::kRunDeclaration, u"Ru")}}},
    {u'O',
     u'n',
     {{needleWithPair(needles::kOnTick, u"On"), needleWithPair(needles::kOnBeginScenario, u"On"),
       needleWithPair(needles::kOnScenarioLoad, u"On")}}},
    {u'T',
     u'o',
     {{needleWithPair(needles::kToolsVariable, u"To"), needleWithPair(needles::kToolsInit, u"To"),
       needleWithPair(needles::kToolsNewTool, u"To")}}},
    {u'S',
     u'e',
     {{needleWithPair(needles::kFireSetter, u"Se"), needleWithPair(needles::kGodSetter, u"Se"),
       needleWithPair(needles::kPainSetter, u"Se"),
       needleWithPair(needles::kWeatherSetter, u"Se")}}},
}};

constexpr bool fitsTheMargins() {
  for (const Family& family : kFamilies) {
    for (const Needle& needle : family.needles) {
      if (needle.text.empty()) continue;
      if (needle.pairAt == std::u16string_view::npos) return false;
      // In UTF-16, behind the pair and ahead of it, with a block of 32 bytes and a unit.
      if (2 * needle.pairAt > NeedleScan::kLookBehind) return false;
      if (2 * (needle.text.size() - needle.pairAt) + 34 > NeedleScan::kLookAhead) return false;
    }
  }
  return true;
}
static_assert(fitsTheMargins(), "every needle holds its pair and fits the scan's margins");

template <Form F>
inline constexpr std::size_t kUnit = F == Form::Bytes ? 1 : 2;

template <Form F>
unsigned unitAt(std::string_view text, std::size_t at) {
  const auto byte = [&](std::size_t k) { return unsigned{static_cast<unsigned char>(text[k])}; };
  if constexpr (F == Form::Bytes) return byte(at);
  if constexpr (F == Form::Utf16LE) return byte(at) | byte(at + 1) << 8;
  return byte(at) << 8 | byte(at + 1);
}

// Whether a needle's units stand around the pair of units at `at` in `text`
// (whose start is the script's or lies far enough before `at`). Inlined into
// the loops: a call there would cost them the constants they keep in vector
// registers, which no call preserves.
template <Form F>
[[gnu::always_inline]] inline bool needleAround(std::string_view text, std::size_t at) {
  const unsigned first = unitAt<F>(text, at);
  for (const Family& family : kFamilies) {
    if (family.first != first) continue;
    for (const Needle& needle : family.needles) {
      const std::size_t back = needle.pairAt * kUnit<F>;
      if (needle.text.empty() || at < back) continue;
      const std::size_t start = at - back;
      if (start + needle.text.size() * kUnit < F >> text.size()) continue;
      std::size_t k = 0;
      while (k < needle.text.size() && unitAt<F>(text, start + k * kUnit<F>) == needle.text[k]) {
        ++k;
      }
      if (k == needle.text.size()) return true;
    }
  }
  return false;
}

inline void lineStartsAt(std::size_t at, std::uint32_t ends, std::size_t unit, Found& found) {
  for (; ends != 0; ends &= ends - 1) {
    found.lineStarts[found.lines++] = at + static_cast<std::size_t>(std::countr_zero(ends)) + unit;
  }
}

inline void needleInLine(Found& found) {
  if (found.needleLines == 0 || found.needleLineNumbers[found.needleLines - 1] != found.lines) {
    found.needleLineNumbers[found.needleLines++] = found.lines;
  }
}

// Takes down what a block at `at` holds: `ends` marks the last unit of each
// break, `pairs` the first unit of each pair of a family, one bit per byte.
template <Form F>
[[gnu::always_inline]] inline void takeBlock(std::string_view text, std::size_t at,
                                             std::uint32_t ends, std::uint32_t pairs,
                                             Found& found) {
  while (pairs != 0) {
    const auto pair = static_cast<unsigned>(std::countr_zero(pairs));
    const std::uint32_t before = ends & ((std::uint32_t{1} << pair) - 1);
    lineStartsAt(at, before, kUnit<F>, found);
    ends &= ~before;
    if (needleAround<F>(text, at + pair)) {
      needleInLine(found);
      // The rest of this line need not be looked at.
      pairs = ends == 0 ? 0 : pairs & ~((std::uint32_t{2} << std::countr_zero(ends)) - 1);
    } else {
      pairs &= pairs - 1;
    }
  }
  lineStartsAt(at, ends, kUnit<F>, found);
}

// What a unit below 0x80 may begin: a break, or a pair of a family.
enum Begins : unsigned char { kNothing, kLf, kCr, kPair };

constexpr std::array<Begins, 0x80> beginnings() {
  std::array<Begins, 0x80> table{};
  table[u'\n'] = kLf;
  table[u'\r'] = kCr;
  for (const Family& family : kFamilies) table[family.first] = kPair;
  return table;
}
inline constexpr std::array<Begins, 0x80> kBeginnings = beginnings();

// Unit by unit, from `p` to `end` or until `found` is full: what the blocks
// leave at the end, or everything where there are no blocks.
template <Form F>
std::size_t scanUnits(std::string_view text, std::size_t p, std::size_t end, bool& onlyCrLf,
                      Found& found) {
  constexpr std::size_t kStep = kUnit<F>;
  for (; p < end && !found.full(); p += kStep) {
    const unsigned unit = unitAt<F>(text, p);
    if (unit >= kBeginnings.size()) continue;
    const bool hasNext = p + 2 * kStep <= text.size();
    switch (kBeginnings[unit]) {
      case kNothing:
        break;
      case kLf:
        if (p < kStep || unitAt<F>(text, p - kStep) != u'\r') onlyCrLf = false;
        found.lineStarts[found.lines++] = p + kStep;
        break;
      case kCr:
        if (!hasNext || unitAt<F>(text, p + kStep) != u'\n') {
          onlyCrLf = false;
          found.lineStarts[found.lines++] = p + kStep;
        }
        break;
      case kPair:
        if (hasNext && needleAround<F>(text, p)) needleInLine(found);
        break;
    }
  }
  return p;
}

// A loop over blocks: scans whole blocks of `text` from `from` on while they
// end before `end` and `found` is not full; returns where it stopped.
using Blocks = std::size_t (*)(std::string_view text, std::size_t from, std::size_t end,
                               bool& onlyCrLf, Found& found);

struct BlockLoops {
  Blocks bytes = nullptr;
  Blocks utf16le = nullptr;
  Blocks utf16be = nullptr;
};

// The loops of an instruction set; null where this build or this processor lacks it.
BlockLoops sse2Loops();
BlockLoops avx2Loops();

}  // namespace glutwacht::needle_scan
