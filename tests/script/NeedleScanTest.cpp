// The loops of the needle scan: each loop over blocks that this processor runs finds what the
// loop that goes unit by unit finds.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "script/NeedleScanKernels.h"

namespace glutwacht::needle_scan {
namespace {

// Everything a scan of a whole text finds.
struct Scanned {
  std::vector<std::size_t> lineStarts;
  std::vector<std::size_t> needleLines;  // by line number in the text
  bool onlyCrLf = true;

  bool operator==(const Scanned&) const = default;
};

void PrintTo(const Scanned& scanned, std::ostream* out) {
  *out << scanned.lineStarts.size() << " lines, needles in lines";
  for (const std::size_t line : scanned.needleLines) *out << ' ' << line;
  *out << (scanned.onlyCrLf ? ", only CR LF" : ", other breaks");
}

// Scans `text` from `from` as NeedleScan does once the text is complete: the
// loop over blocks (if any), then unit by unit, again while a scan fills up.
template <Form F>
Scanned scanWith(Blocks blocks, std::string_view text, std::size_t from) {
  Scanned scanned;
  Found found;
  const std::size_t end = text.size() - text.size() % kUnit<F>;
  std::size_t p = from;
  do {
    found.lines = 0;
    found.needleLines = 0;
    if (blocks != nullptr) p = blocks(text, p, end, scanned.onlyCrLf, found);
    p = scanUnits<F>(text, p, end, scanned.onlyCrLf, found);
    const std::size_t first = scanned.lineStarts.size();
    for (std::size_t k = 0; k < found.needleLines; ++k) {
      scanned.needleLines.push_back(first + found.needleLineNumbers[k]);
    }
    scanned.lineStarts.insert(scanned.lineStarts.end(), found.lineStarts.begin(),
                              found.lineStarts.begin() + static_cast<std::ptrdiff_t>(found.lines));
  } while (p < end);
  return scanned;
}

// Texts dense with what the scan looks for: breaks of every kind (or CR LF
// only), the pairs, needles whole and cut short, in units of the form's width.
std::string denseText(std::mt19937& random, Form form, std::size_t units, bool crLfOnly) {
  static constexpr std::array<std::u16string_view, 14> kPieces{
      u"\r\n",
      u"\r\n\r\n",
      u"Ru",
      u"On",
      u"To",
      u"Se",
      u"SetGodEvents",
      u"Tools.Init(",
      u"Tools.Init(game)",
      u"void OnTick(IGameQueryInterface",
      u"public void Run(object gameInterface)",
      u"xyz \u00e4\u00e9 \u5300\u0d00\u0a00",
      u"\n",
      u"\r"};
  const std::size_t pieces = crLfOnly ? kPieces.size() - 2 : kPieces.size();
  std::u16string text;
  while (text.size() < units) {
    text += kPieces[std::uniform_int_distribution<std::size_t>(0, pieces - 1)(random)];
    text.append(std::uniform_int_distribution<std::size_t>(0, 40)(random), u' ');
  }
  std::string bytes;
  for (const char16_t unit : text) {
    const auto low = static_cast<char>(unit & 0xFF);
    const auto high = static_cast<char>(unit >> 8);
    if (form == Form::Bytes) {
      bytes += low;
    } else if (form == Form::Utf16LE) {
      bytes += {low, high};
    } else {
      bytes += {high, low};
    }
  }
  return bytes;
}

template <Form F>
void expectSameAsUnitByUnit(Blocks blocks, const char* name) {
  std::mt19937 random(17);
  for (int round = 0; round < 300; ++round) {
    const std::string text = denseText(random, F, 1 + random() % 5000, round % 2 == 0);
    // Odd starts too: a scan goes on wherever the last one stopped.
    const std::size_t from =
        std::min<std::size_t>(text.size(), random() % 70) / kUnit<F> * kUnit<F>;
    EXPECT_EQ(scanWith<F>(blocks, text, from), scanWith<F>(nullptr, text, from))
        << name << ", round " << round;
  }
}

TEST(needle_scan, every_loop_over_blocks_finds_what_the_loop_over_units_finds) {
  struct Loops {
    const char* name;
    BlockLoops loops;
  };
  int tested = 0;
  for (const Loops& loops : {Loops{"SSE2", sse2Loops()}, Loops{"AVX2", avx2Loops()}}) {
    if (loops.loops.bytes == nullptr) continue;
    expectSameAsUnitByUnit<Form::Bytes>(loops.loops.bytes, loops.name);
    expectSameAsUnitByUnit<Form::Utf16LE>(loops.loops.utf16le, loops.name);
    expectSameAsUnitByUnit<Form::Utf16BE>(loops.loops.utf16be, loops.name);
    ++tested;
  }
  if (tested == 0) GTEST_SKIP() << "this processor runs no loop over blocks";
}

}  // namespace
}  // namespace glutwacht::needle_scan
