// The colours a DXT1 block yields: the shades players know from the game's pictures, and every
// table entry.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "Dxt1Fixtures.h"
#include "support/Sandbox.h"

namespace glutwacht::testing {
namespace {

using dxt1_palette = Sandbox;

struct PaletteCase {
  const char* name;
  std::uint16_t colour0;
  std::uint16_t colour1;
  std::array<Rgb, 4> entries;
};

constexpr Rgb kMagenta{255, 0, 255};

constexpr std::array kPaletteCases = {
    PaletteCase{.name = "white over black, four colours",
                .colour0 = 0xFFFF,
                .colour1 = 0x0000,
                .entries = {kWhite, kBlack, Rgb{170, 170, 170}, Rgb{85, 85, 85}}},
    PaletteCase{.name = "black under white, three colours, halves go up to 128",
                .colour0 = 0x0000,
                .colour1 = 0xFFFF,
                .entries = {kBlack, kWhite, Rgb{128, 128, 128}, kMagenta}},
    PaletteCase{.name = "green 0 and 21 mix to 42.5, kept at 42",
                .colour0 = 0x0000,
                .colour1 = colour565(0, 21, 0),
                .entries = {kBlack, Rgb{0, 85, 0}, Rgb{0, 42, 0}, kMagenta}},
    PaletteCase{.name = "green 42 and 63 mix to 212.5, kept at 212",
                .colour0 = colour565(0, 42, 0),
                .colour1 = colour565(0, 63, 0),
                .entries = {Rgb{0, 170, 0}, Rgb{0, 255, 0}, Rgb{0, 212, 0}, kMagenta}},
    PaletteCase{.name = "red over blue, four colours",
                .colour0 = colour565(31, 0, 0),
                .colour1 = colour565(0, 0, 31),
                .entries = {Rgb{255, 0, 0}, Rgb{0, 0, 255}, Rgb{170, 0, 85}, Rgb{85, 0, 170}}},
    PaletteCase{.name = "equal colours take three-colour mode",
                .colour0 = colour565(15, 31, 15),
                .colour1 = colour565(15, 31, 15),
                .entries = {Rgb{123, 125, 123}, Rgb{123, 125, 123}, Rgb{123, 125, 123}, kMagenta}},
};

TEST_F(dxt1_palette, gives_the_known_shades) {
  for (const PaletteCase& c : kPaletteCases) {
    SCOPED_TRACE(c.name);
    bool faulty = true;
    const RgbImage image = LoadDxt1Image(
        write("map.dds", ddsFile(4, 4, block(c.colour0, c.colour1, kEachEntryOnce))), faulty);
    for (int y = 0; y < 4; ++y) {
      for (int x = 0; x < 4; ++x)
        EXPECT_EQ(pixelAt(image, x, y), c.entries[static_cast<std::size_t>(x)]) << x << "," << y;
    }
  }
}

struct IndexBitCase {
  std::uint32_t indices;
  int x;
  int y;
  Rgb colour;
};

// White over black: entry 0 white, 1 black, 2 light grey.
constexpr std::array kIndexBitCases = {
    IndexBitCase{.indices = 1u << 0, .x = 0, .y = 0, .colour = kBlack},
    IndexBitCase{.indices = 1u << 1, .x = 0, .y = 0, .colour = Rgb{170, 170, 170}},
    IndexBitCase{.indices = 1u << 6, .x = 3, .y = 0, .colour = kBlack},
    IndexBitCase{.indices = 1u << 7, .x = 3, .y = 0, .colour = Rgb{170, 170, 170}},
    IndexBitCase{.indices = 1u << 8, .x = 0, .y = 1, .colour = kBlack},
    IndexBitCase{.indices = 1u << 30, .x = 3, .y = 3, .colour = kBlack},
    IndexBitCase{.indices = 1u << 31, .x = 3, .y = 3, .colour = Rgb{170, 170, 170}},
};

TEST_F(dxt1_palette, index_bits_run_along_rows_from_the_top_left) {
  for (const IndexBitCase& c : kIndexBitCases) {
    SCOPED_TRACE(::testing::Message() << "index word " << std::hex << c.indices);
    bool faulty = false;
    const RgbImage image =
        LoadDxt1Image(write("map.dds", ddsFile(4, 4, block(0xFFFF, 0x0000, c.indices))), faulty);
    for (int y = 0; y < 4; ++y) {
      for (int x = 0; x < 4; ++x) {
        EXPECT_EQ(pixelAt(image, x, y), x == c.x && y == c.y ? c.colour : kWhite) << x << "," << y;
      }
    }
  }
}

// True when `value` is numerator / divisor rounded to the nearest integer, an
// exact half to the even one: the definition itself, not a way to compute it.
bool isNearestEven(int value, long long numerator, long long divisor) {
  const long long twiceDistance = 2 * std::llabs(numerator - value * divisor);
  return twiceDistance < divisor || (twiceDistance == divisor && value % 2 == 0);
}

struct Fields {
  int red, green, blue;
};

Fields fieldsOf(std::uint16_t colour) {
  return {colour >> 11, (colour >> 5) & 63, colour & 31};
}

// Checks one channel of a block's four entries against the arithmetic on the
// fields: the expansion to 8 bits and the one-third, two-thirds or half mixes.
void expectChannel(const char* channel, int field0, int field1, int largest, bool fourColours,
                   const std::array<int, 4>& entries, int magenta) {
  SCOPED_TRACE(::testing::Message() << channel << " " << field0 << "," << field1
                                    << (fourColours ? " four colours" : " three colours"));
  EXPECT_TRUE(isNearestEven(entries[0], field0 * 255, largest)) << entries[0];
  EXPECT_TRUE(isNearestEven(entries[1], field1 * 255, largest)) << entries[1];
  if (fourColours) {
    EXPECT_TRUE(isNearestEven(entries[2], (2 * field0 + field1) * 255, 3 * largest)) << entries[2];
    EXPECT_TRUE(isNearestEven(entries[3], (field0 + 2 * field1) * 255, 3 * largest)) << entries[3];
  } else {
    EXPECT_TRUE(isNearestEven(entries[2], (field0 + field1) * 255, 2 * largest)) << entries[2];
    EXPECT_EQ(entries[3], magenta);
  }
}

// Colour pairs that give every pair of blue and of green fields in both modes,
// and every pair of red fields that a mode allows (colour 0 greater than colour 1
// needs red 0 at least red 1, and the other way round).
std::vector<std::pair<std::uint16_t, std::uint16_t>> everyFieldPair() {
  std::vector<std::pair<std::uint16_t, std::uint16_t>> pairs;
  for (unsigned a = 0; a < 32; ++a) {
    for (unsigned b = 0; b < 32; ++b) {
      pairs.emplace_back(colour565(1, 0, a), colour565(0, 0, b));  // blue, four colours
      pairs.emplace_back(colour565(0, 0, a), colour565(1, 0, b));  // blue, three colours
      if (a >= b) pairs.emplace_back(colour565(a, 1, 0), colour565(b, 0, 0));
      if (a <= b) pairs.emplace_back(colour565(a, 0, 0), colour565(b, 1, 0));
    }
  }
  for (unsigned a = 0; a < 64; ++a) {
    for (unsigned b = 0; b < 64; ++b) {
      pairs.emplace_back(colour565(1, a, 0), colour565(0, b, 0));  // green, four colours
      pairs.emplace_back(colour565(0, a, 0), colour565(1, b, 0));  // green, three colours
    }
  }
  return pairs;
}

TEST(dxt1_tables, every_entry_is_the_exactly_rounded_mix_of_its_fields) {
  const auto pairs = everyFieldPair();
  // One row of blocks, each showing its four entries in its first pixel row.
  std::string blocks;
  for (const auto& [colour0, colour1] : pairs) blocks += block(colour0, colour1, kEachEntryOnce);
  const int width = static_cast<int>(4 * pairs.size());
  for (const NamedKernel& kernel : availableKernels()) {
    SCOPED_TRACE(kernel.name);
    std::vector<std::uint8_t> bgr(static_cast<std::size_t>(width) * 4 * 3);
    kernel.kernel(reinterpret_cast<const std::uint8_t*>(blocks.data()), pairs.size(), 1, bgr.data(),
                  static_cast<std::size_t>(width) * 3);
    const RgbImage image{.width = width, .height = 4, .pixels = {bgr.begin(), bgr.end()}};
    for (std::size_t i = 0; i < pairs.size(); ++i) {
      const auto [colour0, colour1] = pairs[i];
      const Fields f0 = fieldsOf(colour0);
      const Fields f1 = fieldsOf(colour1);
      std::array<Rgb, 4> entries;
      for (std::size_t e = 0; e < 4; ++e)
        entries[e] = pixelAt(image, static_cast<int>(4 * i + e), 0);
      const auto channel = [&](int Rgb::*part) {
        return std::array{entries[0].*part, entries[1].*part, entries[2].*part, entries[3].*part};
      };
      const bool four = colour0 > colour1;
      expectChannel("red", f0.red, f1.red, 31, four, channel(&Rgb::red), 255);
      expectChannel("green", f0.green, f1.green, 63, four, channel(&Rgb::green), 0);
      expectChannel("blue", f0.blue, f1.blue, 31, four, channel(&Rgb::blue), 255);
      if (HasFailure()) return;  // one broken entry is enough to read
    }
  }
}

}  // namespace
}  // namespace glutwacht::testing
