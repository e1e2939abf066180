// The AVX-512 DXT1 loop: the AVX2 loop writing a pixel row of four blocks with one byte permute.
#include "preview/Dxt1Kernels.h"
#include "preview/Dxt1Tables.h"

#if (defined(__GNUC__) || defined(__clang__)) && (defined(__x86_64__) || defined(__i386__))
#define GLUTWACHT_DXT1_X86 1
// GCC 12 takes the deliberately undefined lanes inside its AVX-512 intrinsics
// for uninitialised variables (fixed in GCC 13).
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <immintrin.h>
#endif

namespace glutwacht::dxt1 {

#ifdef GLUTWACHT_DXT1_X86
namespace {

// Constants for writing a 48-byte pixel row of four blocks (see writeFourRows).
struct GroupRows {
  // Quadword q holds the index words of the blocks that bytes 8q to 8q + 7 of
  // the row belong to: bytes 8-15 straddle blocks 0 and 1, bytes 32-39 blocks 2
  // and 3.
  alignas(64) std::uint32_t wordsOfQuadwords[16];
  // For pixel row y and each byte of the row, the bit offset in its quadword of
  // the pixel's two index bits.
  alignas(64) std::uint8_t indexBits[4][64];
  // Each byte's block and channel: where its entries start among the four
  // colour tables, 16 bytes a block.
  alignas(64) std::uint8_t tableOffsets[64];
};

constexpr GroupRows makeGroupRows() {
  GroupRows rows{{0, 0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3, 0, 0, 0, 0}, {}, {}};
  for (unsigned byte = 0; byte < 48; ++byte) {
    const unsigned pixel = byte / 3;
    const unsigned block = pixel / 4;
    const unsigned lowBlock = 8 * (byte / 8) / 12;  // whose word is the low half
    const unsigned half = block == lowBlock ? 0 : 32;
    for (unsigned y = 0; y < 4; ++y) {
      rows.indexBits[y][byte] = static_cast<std::uint8_t>(half + 8 * y + 2 * (pixel % 4));
    }
    rows.tableOffsets[byte] = static_cast<std::uint8_t>(16 * block + 4 * (byte % 3));
  }
  return rows;
}

constexpr GroupRows kGroupRows = makeGroupRows();

#define GLUTWACHT_DXT1_TARGET "avx512f,avx512bw,avx512vl,avx512vbmi,avx2"
#define GLUTWACHT_DXT1_AVX2 1
#define GLUTWACHT_DXT1_AVX512 1
#include "preview/Dxt1SimdLoop.h"
#undef GLUTWACHT_DXT1_AVX512
#undef GLUTWACHT_DXT1_AVX2
#undef GLUTWACHT_DXT1_TARGET
}  // namespace

Kernel avx512Kernel() {
  const bool present = __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
                       __builtin_cpu_supports("avx512vl") && __builtin_cpu_supports("avx512vbmi");
  return present ? &decodeSimd : nullptr;
}
#else
Kernel avx512Kernel() {
  return nullptr;
}
#endif

}  // namespace glutwacht::dxt1
