// One pass over a script's bytes as its file holds them: where its lines end and which lines may
// hold a needle of the analysis, without decoding a character.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <string_view>

#include "script/ScriptNeedles.h"
#include "script/TextEncoding.h"
#include "text/AsciiBlocks.h"

namespace glutwacht {

// Every needle the analysis looks for on every line is ASCII, and an ASCII
// character of a script's text stands in its file as its own code unit, and
// no other unit stands for it: in UTF-8 each byte of a longer character is
// 0x80 or more; the ANSI code pages keep ASCII as it is (a letter may be the
// second byte of a two-byte character there, CR and LF never are); UTF-16 holds
// the character's own unit. So the lines that breaks end in the file are the
// lines of the text, and a line whose text holds a needle holds the needle's
// units in the file. The scan finds all such lines and a few more (a letter
// that is the second byte of a character, a needle past what Get shows of a
// long line), which the analysis tells apart once it has decoded them.
class NeedleScan {
 public:
  // The bytes a scan needs after the last position it reads, unless the text
  // ends there, and before the first: the longest needle in UTF-16 and a block.
  static constexpr std::size_t kLookAhead = 128;
  static constexpr std::size_t kLookBehind = 64;

  explicit NeedleScan(ScriptEncoding encoding);

  // Bytes per code unit: 2 in UTF-16, else 1.
  std::size_t unitBytes() const { return m_form == Form::Bytes ? 1 : 2; }
  // No break scanned so far was a lone CR or a lone LF.
  bool onlyCrLf() const { return m_onlyCrLf; }

  // Scans `text` from `from` on, to its end when `atEnd`, else to kLookAhead
  // before it (in whole units), and returns where it stopped: the next scan
  // goes on from there. `text` holds whole units from the script's first one,
  // or from at least kLookBehind bytes before `from`. Tells `marks`, in the
  // order of the bytes, marks.lineStart(at) for every break (`at`: just after
  // it) and marks.needle() when the line begun last holds a needle's units,
  // possibly more than once per line.
  template <typename Marks>
  std::size_t scan(std::string_view text, std::size_t from, bool atEnd, Marks& marks);

  // Where the line ends whose break ends just before `next` (an index into
  // `text`, which holds whole units from the script's first one or from at
  // least two units before the break).
  std::size_t lineEnd(std::string_view text, std::size_t next) const;

 private:
  enum class Form { Bytes, Utf16LE, Utf16BE };

  template <Form F, typename Marks>
  std::size_t scanIn(std::string_view text, std::size_t from, bool atEnd, Marks& marks);

  Form m_form;
  bool m_onlyCrLf = true;
};

namespace needle_scan {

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

constexpr bool fitsTheMargins() {
  for (const Family& family : kFamilies) {
    for (const Needle& needle : family.needles) {
      if (needle.text.empty()) continue;
      if (needle.pairAt == std::u16string_view::npos) return false;
      // In UTF-16, behind the pair and ahead of it, with a block of 16 bytes and a unit.
      if (2 * needle.pairAt > NeedleScan::kLookBehind) return false;
      if (2 * (needle.text.size() - needle.pairAt) + 18 > NeedleScan::kLookAhead) return false;
    }
  }
  return true;
}
static_assert(fitsTheMargins(), "every needle holds its pair and fits the scan's margins");

}  // namespace needle_scan

template <typename Marks>
std::size_t NeedleScan::scan(std::string_view text, std::size_t from, bool atEnd, Marks& marks) {
  switch (m_form) {
    case Form::Bytes:
      return scanIn<Form::Bytes>(text, from, atEnd, marks);
    case Form::Utf16LE:
      return scanIn<Form::Utf16LE>(text, from, atEnd, marks);
    case Form::Utf16BE:
      break;
  }
  return scanIn<Form::Utf16BE>(text, from, atEnd, marks);
}

template <NeedleScan::Form F, typename Marks>
std::size_t NeedleScan::scanIn(std::string_view text, std::size_t from, bool atEnd, Marks& marks) {
  constexpr std::size_t kUnit = F == Form::Bytes ? 1 : 2;
  const auto unitAt = [&](std::size_t at) -> unsigned {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    if constexpr (F == Form::Bytes) return byte(at);
    if constexpr (F == Form::Utf16LE) return byte(at) | byte(at + 1) << 8;
    return byte(at) << 8 | byte(at + 1);
  };
  // Whether a needle's units stand around the pair of units at `at`.
  const auto needleAround = [&](std::size_t at) {
    const unsigned first = unitAt(at);
    for (const needle_scan::Family& family : needle_scan::kFamilies) {
      if (family.first != first) continue;
      for (const needle_scan::Needle& needle : family.needles) {
        const std::size_t back = needle.pairAt * kUnit;
        if (needle.text.empty() || at < back) continue;
        const std::size_t start = at - back;
        if (start + needle.text.size() * kUnit > text.size()) continue;
        std::size_t k = 0;
        while (k < needle.text.size() && unitAt(start + k * kUnit) == needle.text[k]) ++k;
        if (k == needle.text.size()) return true;
      }
    }
    return false;
  };
  std::size_t end = text.size() - text.size() % kUnit;
  if (!atEnd) end = end > kLookAhead ? end - kLookAhead : 0;
  if (end <= from) return from;
  std::size_t p = from;

#ifdef GLUTWACHT_SSE2
  const auto splat = [](unsigned c) {
    if constexpr (F == Form::Bytes) return _mm_set1_epi8(static_cast<char>(c));
    if constexpr (F == Form::Utf16LE) return _mm_set1_epi16(static_cast<short>(c));
    return _mm_set1_epi16(static_cast<short>(c << 8));
  };
  const auto equal = [](__m128i a, __m128i b) {
    if constexpr (F == Form::Bytes) return _mm_cmpeq_epi8(a, b);
    return _mm_cmpeq_epi16(a, b);
  };
  // One bit per unit, at the unit's first byte.
  const auto bits = [](__m128i m) {
    const auto mask = static_cast<unsigned>(_mm_movemask_epi8(m));
    return F == Form::Bytes ? mask : mask & 0x5555u;
  };
  const auto lineStarts = [&](std::size_t at, unsigned ends) {
    for (; ends != 0; ends &= ends - 1) {
      marks.lineStart(at + static_cast<std::size_t>(std::countr_zero(ends)) + kUnit);
    }
  };
  const __m128i lf = splat(u'\n');
  const __m128i cr = splat(u'\r');
  __m128i firsts[4];
  __m128i seconds[4];
  static_assert(needle_scan::kFamilies.size() == 4);
  for (std::size_t f = 0; f < 4; ++f) {
    firsts[f] = splat(needle_scan::kFamilies[f].first);
    seconds[f] = splat(needle_scan::kFamilies[f].second);
  }
  // A CR in the unit before the block, for telling a lone LF.
  unsigned crBefore = p >= kUnit && unitAt(p - kUnit) == u'\r' ? 1 : 0;
  for (; p + 16 <= end && p + kUnit + 16 <= text.size(); p += 16) {
    const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + p));
    const __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + p + kUnit));
    const __m128i isCr = equal(units, cr);
    const __m128i nextIsLf = equal(next, lf);
    const unsigned lfs = bits(equal(units, lf));
    unsigned ends = lfs | bits(_mm_andnot_si128(nextIsLf, isCr));
    if (m_onlyCrLf) {
      const unsigned crs = bits(isCr);
      const unsigned loneLf = lfs & ~((crs << kUnit) | crBefore);
      if ((loneLf | (ends & crs)) != 0) m_onlyCrLf = false;
      crBefore = crs >> (16 - kUnit);
    }
    unsigned pairs = bits(_mm_or_si128(
        _mm_or_si128(_mm_and_si128(equal(units, firsts[0]), equal(next, seconds[0])),
                     _mm_and_si128(equal(units, firsts[1]), equal(next, seconds[1]))),
        _mm_or_si128(_mm_and_si128(equal(units, firsts[2]), equal(next, seconds[2])),
                     _mm_and_si128(equal(units, firsts[3]), equal(next, seconds[3])))));
    while (pairs != 0) {
      const auto at = static_cast<unsigned>(std::countr_zero(pairs));
      const unsigned before = ends & ((1u << at) - 1);
      lineStarts(p, before);
      ends &= ~before;
      if (needleAround(p + at)) {
        marks.needle();
        // The rest of this line need not be looked at.
        pairs = ends == 0 ? 0 : pairs & ~((2u << std::countr_zero(ends)) - 1);
      } else {
        pairs &= pairs - 1;
      }
    }
    lineStarts(p, ends);
  }
#endif

  // Unit by unit: what the blocks leave at the end, or everything.
  for (; p < end; p += kUnit) {
    const unsigned unit = unitAt(p);
    if (unit >= needle_scan::kBeginnings.size()) continue;
    const bool hasNext = p + 2 * kUnit <= text.size();
    switch (needle_scan::kBeginnings[unit]) {
      case needle_scan::kNothing:
        break;
      case needle_scan::kLf:
        if (p < kUnit || unitAt(p - kUnit) != u'\r') m_onlyCrLf = false;
        marks.lineStart(p + kUnit);
        break;
      case needle_scan::kCr:
        if (!hasNext || unitAt(p + kUnit) != u'\n') {
          m_onlyCrLf = false;
          marks.lineStart(p + kUnit);
        }
        break;
      case needle_scan::kPair:
        if (hasNext && needleAround(p)) marks.needle();
        break;
    }
  }
  return p;
}

inline std::size_t NeedleScan::lineEnd(std::string_view text, std::size_t next) const {
  const std::size_t unit = unitBytes();
  const auto is = [&](std::size_t at, char c) {
    switch (m_form) {
      case Form::Bytes:
        return text[at] == c;
      case Form::Utf16LE:
        return text[at] == c && text[at + 1] == 0;
      case Form::Utf16BE:
        break;
    }
    return text[at] == 0 && text[at + 1] == c;
  };
  // A CR before a LF is always their one break: a line holds neither.
  const std::size_t brk = next - unit;
  return brk >= unit && is(brk, '\n') && is(brk - unit, '\r') ? brk - unit : brk;
}

inline NeedleScan::NeedleScan(ScriptEncoding encoding)
    : m_form(encoding == ScriptEncoding::Utf16LE   ? Form::Utf16LE
             : encoding == ScriptEncoding::Utf16BE ? Form::Utf16BE
                                                   : Form::Bytes) {}

}  // namespace glutwacht
