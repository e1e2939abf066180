// Colour tables of the DXT1 decoder, worked out at compile time with exact rounding.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace glutwacht::dxt1 {

// numerator / divisor rounded to the nearest integer, an exact half to the even
// one: three-colour blocks mix two fields half and half, and a picture decoded
// with the other half-way rule would differ from the game's in those shades.
constexpr std::uint32_t roundHalfEven(std::uint32_t numerator, std::uint32_t divisor) {
  const std::uint32_t quotient = numerator / divisor;
  const std::uint32_t twiceRest = 2 * (numerator % divisor);
  if (twiceRest > divisor || (twiceRest == divisor && quotient % 2 == 1)) return quotient + 1;
  return quotient;
}

// One channel of a block's four-entry colour table, entry i in byte i. Indexed by
// (fourColours << 2 * bits) | (field0 << bits) | field1, so that a block needs one
// lookup per channel. Two spare words lie before the entries and three after, so
// that a 16-byte load can put any entry at word 0, 1 or 2 of a register: the
// AVX2 loop builds a block's colour table from three such loads.
template <unsigned bits>
struct ChannelTable {
  static constexpr std::size_t kLead = 2;
  alignas(64) std::array<std::uint32_t, (std::size_t{2} << (2 * bits)) + kLead + 3> words{};

  constexpr std::uint32_t operator[](std::size_t index) const { return words[kLead + index]; }
  // Where a 16-byte load starts that holds entry `index` at word `word` (0 to 2).
  const std::uint32_t* loadHolding(std::size_t index, std::size_t word) const {
    return words.data() + kLead + index - word;
  }
};

// `magenta` is the channel's value in entry 3 of a three-colour block, which the
// game shows as opaque magenta, not as a hole.
template <unsigned bits>
constexpr ChannelTable<bits> makeChannelTable(std::uint32_t magenta) {
  constexpr std::uint32_t largest = (1u << bits) - 1;
  ChannelTable<bits> table;
  for (std::uint32_t four = 0; four <= 1; ++four) {
    for (std::uint32_t f0 = 0; f0 <= largest; ++f0) {
      for (std::uint32_t f1 = 0; f1 <= largest; ++f1) {
        const std::uint32_t e0 = roundHalfEven(f0 * 255, largest);
        const std::uint32_t e1 = roundHalfEven(f1 * 255, largest);
        // The mixes go back to the fields, not to the 8-bit entries 0 and 1.
        const std::uint32_t e2 = four ? roundHalfEven((2 * f0 + f1) * 255, 3 * largest)
                                      : roundHalfEven((f0 + f1) * 255, 2 * largest);
        const std::uint32_t e3 = four ? roundHalfEven((f0 + 2 * f1) * 255, 3 * largest) : magenta;
        const std::uint32_t index = (four << (2 * bits)) | (f0 << bits) | f1;
        table.words[table.kLead + index] = e0 | e1 << 8 | e2 << 16 | e3 << 24;
      }
    }
  }
  return table;
}

inline constexpr ChannelTable<5> kFiveBitChannel = makeChannelTable<5>(255);  // red and blue
inline constexpr ChannelTable<6> kSixBitChannel = makeChannelTable<6>(0);     // green

// The file's numbers are little-endian whatever the processor; compilers turn
// this into one load on the processors the program runs on.
inline std::uint32_t readLittleEndian32(const std::uint8_t* bytes) {
  return std::uint32_t{bytes[0]} | std::uint32_t{bytes[1]} << 8 | std::uint32_t{bytes[2]} << 16 |
         std::uint32_t{bytes[3]} << 24;
}

// The colour-table words of one block: each holds the four entries of one channel.
struct BlockPalette {
  std::uint32_t blue;
  std::uint32_t green;
  std::uint32_t red;
};

// colours: colour 0 in the low 16 bits, colour 1 in the high ones, as the block
// stores them. Free of branches, since four- and three-colour blocks alternate
// at random in a picture and a mispredicted jump costs more than the lookups.
inline BlockPalette paletteOf(std::uint32_t colours) {
  const std::uint32_t c0 = colours & 0xffff;
  const std::uint32_t c1 = colours >> 16;
  const std::uint32_t four = c0 > c1 ? 1 : 0;
  return {
      kFiveBitChannel[four << 10 | (c0 & 31) << 5 | (c1 & 31)],
      kSixBitChannel[four << 12 | ((c0 >> 5) & 63) << 6 | ((c1 >> 5) & 63)],
      kFiveBitChannel[four << 10 | (c0 >> 11) << 5 | (c1 >> 11)],
  };
}

// For each byte of a block's index word (one pixel row), the byte shuffle that
// picks the row's four pixels out of a colour table held as blue entries in bytes
// 0-3, green in 4-7 and red in 8-11. The last four bytes come out zero; the SIMD
// loops let them spill onto the next block's pixels, which that block overwrites.
struct RowShuffles {
  alignas(16) std::uint8_t masks[256][16];
};

constexpr RowShuffles makeRowShuffles() {
  RowShuffles shuffles{};
  for (unsigned indexByte = 0; indexByte < 256; ++indexByte) {
    for (unsigned x = 0; x < 4; ++x) {
      const unsigned entry = (indexByte >> (2 * x)) & 3;
      for (unsigned channel = 0; channel < 3; ++channel) {
        shuffles.masks[indexByte][3 * x + channel] = static_cast<std::uint8_t>(4 * channel + entry);
      }
    }
    for (unsigned rest = 12; rest < 16; ++rest) shuffles.masks[indexByte][rest] = 0x80;
  }
  return shuffles;
}

inline constexpr RowShuffles kRowShuffles = makeRowShuffles();

}  // namespace glutwacht::dxt1
