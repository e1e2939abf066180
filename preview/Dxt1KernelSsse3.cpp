// The SSSE3 DXT1 loop: one byte shuffle turns a block's colour table into a row of four pixels.
#include "preview/Dxt1Kernels.h"
#include "preview/Dxt1Tables.h"

#if (defined(__GNUC__) || defined(__clang__)) && (defined(__x86_64__) || defined(__i386__))
#define GLUTWACHT_DXT1_SSSE3 1
#include <tmmintrin.h>
#endif

namespace glutwacht::dxt1 {

#ifdef GLUTWACHT_DXT1_SSSE3
namespace {

// For each byte of a block's index word, the shuffle that picks its four pixels
// out of a colour table held as blue entries in bytes 0-3, green in 4-7 and red in
// 8-11. The last four bytes are don't-cares: they land on the next block's pixels
// and are overwritten when that block is written.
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

constexpr RowShuffles kRowShuffles = makeRowShuffles();

__attribute__((target("ssse3"))) inline __m128i tableOf(const std::uint8_t* block) {
  const BlockPalette palette = paletteOf(readLittleEndian32(block));
  const __m128i blueGreen = _mm_unpacklo_epi32(_mm_cvtsi32_si128(static_cast<int>(palette.blue)),
                                               _mm_cvtsi32_si128(static_cast<int>(palette.green)));
  return _mm_unpacklo_epi64(blueGreen, _mm_cvtsi32_si128(static_cast<int>(palette.red)));
}

__attribute__((target("ssse3"))) inline __m128i rowOf(__m128i table, std::uint8_t indexByte) {
  const auto* mask = reinterpret_cast<const __m128i*>(kRowShuffles.masks[indexByte]);
  return _mm_shuffle_epi8(table, _mm_load_si128(mask));
}

// Writes exactly the 12 bytes of one pixel row, for the last block of a row,
// whose spill would land on pixels already written or outside the image.
__attribute__((target("ssse3"))) inline void storeTwelve(std::uint8_t* out, __m128i row) {
  _mm_storel_epi64(reinterpret_cast<__m128i*>(out), row);
  const int last = _mm_cvtsi128_si32(_mm_srli_si128(row, 8));
  __builtin_memcpy(out + 8, &last, 4);
}

__attribute__((target("ssse3"))) void decodeSsse3(const std::uint8_t* blocks,
                                                  std::size_t blocksPerRow, std::size_t blockRows,
                                                  std::uint8_t* bgr, std::size_t rowBytes) {
  if (blocksPerRow == 0) return;
  for (std::size_t blockRow = 0; blockRow < blockRows; ++blockRow) {
    std::uint8_t* out = bgr + blockRow * 4 * rowBytes;
    // Every block but the last writes 16 bytes a row, 4 of them spilling onto the
    // next block's pixels, which that block then overwrites.
    for (std::size_t column = 1; column < blocksPerRow; ++column, blocks += 8, out += 12) {
      const __m128i table = tableOf(blocks);
      for (std::size_t y = 0; y < 4; ++y) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + y * rowBytes),
                         rowOf(table, blocks[4 + y]));
      }
    }
    const __m128i table = tableOf(blocks);
    for (std::size_t y = 0; y < 4; ++y)
      storeTwelve(out + y * rowBytes, rowOf(table, blocks[4 + y]));
    blocks += 8;
  }
}

}  // namespace

Kernel ssse3Kernel() {
  return __builtin_cpu_supports("ssse3") ? &decodeSsse3 : nullptr;
}

#else

Kernel ssse3Kernel() {
  return nullptr;
}

#endif

}  // namespace glutwacht::dxt1
