// A plain DXT1 decoder written from the file format alone, pixel by pixel.
#include "ReferenceDxt1.h"

#include <array>
#include <cmath>
#include <cstddef>

namespace glutwacht::fuzz {
namespace {

struct Colour {
  std::uint8_t red, green, blue;
};

// numerator / divisor to the nearest integer, an exact half to the even one
// (the default rounding mode of the floating-point unit).
std::uint8_t mix(std::uint32_t numerator, float divisor) {
  return static_cast<std::uint8_t>(
      std::nearbyint(static_cast<double>(numerator) / static_cast<double>(divisor)));
}

std::array<Colour, 4> colourTable(std::uint16_t c0, std::uint16_t c1) {
  const std::uint32_t r0 = c0 >> 11, g0 = (c0 >> 5) & 63, b0 = c0 & 31;
  const std::uint32_t r1 = c1 >> 11, g1 = (c1 >> 5) & 63, b1 = c1 & 31;
  std::array<Colour, 4> table{};
  table[0] = {mix(r0 * 255, 31.0f), mix(g0 * 255, 63.0f), mix(b0 * 255, 31.0f)};
  table[1] = {mix(r1 * 255, 31.0f), mix(g1 * 255, 63.0f), mix(b1 * 255, 31.0f)};
  if (c0 > c1) {
    table[2] = {mix((2 * r0 + r1) * 255, 93.0f), mix((2 * g0 + g1) * 255, 189.0f),
                mix((2 * b0 + b1) * 255, 93.0f)};
    table[3] = {mix((r0 + 2 * r1) * 255, 93.0f), mix((g0 + 2 * g1) * 255, 189.0f),
                mix((b0 + 2 * b1) * 255, 93.0f)};
  } else {
    table[2] = {mix((r0 + r1) * 255, 62.0f), mix((g0 + g1) * 255, 126.0f),
                mix((b0 + b1) * 255, 62.0f)};
    table[3] = {255, 0, 255};
  }
  return table;
}

}  // namespace

std::vector<std::uint8_t> referenceDxt1(std::span<const std::uint8_t> blocks, std::uint32_t width,
                                        std::uint32_t height, std::uint8_t untouched) {
  std::vector<std::uint8_t> bgr(std::size_t{width} * height * 3, untouched);
  const std::size_t blocksPerRow = width / 4;
  for (std::size_t row = 0; row < height / 4; ++row) {
    for (std::size_t column = 0; column < blocksPerRow; ++column) {
      const std::uint8_t* block = &blocks[8 * (row * blocksPerRow + column)];
      const auto c0 = static_cast<std::uint16_t>(block[0] | block[1] << 8);
      const auto c1 = static_cast<std::uint16_t>(block[2] | block[3] << 8);
      const std::uint32_t indices = std::uint32_t{block[4]} | std::uint32_t{block[5]} << 8 |
                                    std::uint32_t{block[6]} << 16 | std::uint32_t{block[7]} << 24;
      const std::array<Colour, 4> table = colourTable(c0, c1);
      for (std::size_t y = 0; y < 4; ++y) {
        for (std::size_t x = 0; x < 4; ++x) {
          const Colour& colour = table[(indices >> (2 * (4 * y + x))) & 3];
          std::uint8_t* pixel = &bgr[3 * ((4 * row + y) * width + 4 * column + x)];
          pixel[0] = colour.blue;
          pixel[1] = colour.green;
          pixel[2] = colour.red;
        }
      }
    }
  }
  return bgr;
}

}  // namespace glutwacht::fuzz
