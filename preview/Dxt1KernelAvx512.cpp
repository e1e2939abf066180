// The AVX-512 DXT1 loop: colour tables of four blocks worked out in one register, pixel rows by
// byte permutes.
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

// The colour tables of four blocks lie in one register, 16 bytes a block: byte
// 4k + e holds entry e of channel k (blue, green, red); bytes 12-15 are unused.
// Every entry is a rounded mix of the two fields, looked up by a weighted sum of
// them in byte tables that permutes read, 128 bytes at a time:
// - entries 2 and 3 of four-colour blocks: 2 x field0 + field1 and field0 + 2 x
//   field1 in the table of thirds (divided by three times the largest field);
// - entries 0 and 1: 3 x the field in the same table, which gives the plain
//   expansion;
// - entry 2 of three-colour blocks: field0 + field1 in the table of halves (for
//   5-bit fields at 128 + sum in the same 256 bytes); entry 3 is magenta.
struct GroupPalette {
  alignas(64) std::uint8_t fiveBit[256];       // 0-93: thirds of 93; 128-190: halves of 62
  alignas(64) std::uint8_t sixBitThirds[256];  // 0-189: over 189
  alignas(64) std::uint8_t sixBitHalves[128];  // 0-126: over 126
  alignas(64) std::uint8_t shift0[64];         // where the byte's field lies in the colour word
  alignas(64) std::uint8_t fieldMask[64];
  alignas(64) std::uint8_t magenta[64];
  alignas(64) std::uint32_t colourWords[16];    // each block's colour word in all its lanes
  std::uint64_t entry1, entry2, entry3, green;  // byte masks by entry and channel
};

constexpr GroupPalette makeGroupPalette() {
  GroupPalette palette{};
  for (std::uint32_t u = 0; u <= 93; ++u)
    palette.fiveBit[u] = static_cast<std::uint8_t>(roundHalfEven(u * 255, 93));
  for (std::uint32_t s = 0; s <= 62; ++s)
    palette.fiveBit[128 + s] = static_cast<std::uint8_t>(roundHalfEven(s * 255, 62));
  for (std::uint32_t u = 0; u <= 189; ++u)
    palette.sixBitThirds[u] = static_cast<std::uint8_t>(roundHalfEven(u * 255, 189));
  for (std::uint32_t s = 0; s <= 126; ++s)
    palette.sixBitHalves[s] = static_cast<std::uint8_t>(roundHalfEven(s * 255, 126));
  const std::uint8_t shifts[4] = {0, 5, 11, 0};
  for (unsigned byte = 0; byte < 64; ++byte) {
    const unsigned channel = byte % 16 / 4;
    const unsigned entry = byte % 4;
    palette.shift0[byte] = shifts[channel];
    palette.fieldMask[byte] = channel == 1 ? 63 : 31;
    palette.magenta[byte] = channel == 1 ? 0 : 255;
    const std::uint64_t bit = std::uint64_t{1} << byte;
    if (entry == 1) palette.entry1 |= bit;
    if (entry == 2) palette.entry2 |= bit;
    if (entry == 3) palette.entry3 |= bit;
    if (channel == 1) palette.green |= bit;
  }
  for (std::uint32_t lane = 0; lane < 16; ++lane) palette.colourWords[lane] = 2 * (lane / 4);
  return palette;
}

constexpr GroupPalette kGroupPalette = makeGroupPalette();

// Constants for writing a 48-byte pixel row of four blocks.
struct GroupRows {
  // Quadword q holds the index words of the blocks that bytes 8q to 8q + 7 of
  // the row belong to: bytes 8-15 straddle blocks 0 and 1, bytes 32-39 blocks 2
  // and 3. Taken from the group as loaded, index word i at word 2i + 1.
  alignas(64) std::uint32_t wordsOfQuadwords[16];
  // For pixel row y and each byte of the row, the bit offset in its quadword of
  // the pixel's two index bits.
  alignas(64) std::uint8_t indexBits[4][64];
  // Each byte's block and channel: where its entries start among the colour tables.
  alignas(64) std::uint8_t tableOffsets[64];
};

constexpr GroupRows makeGroupRows() {
  GroupRows rows{{1, 1, 1, 3, 3, 3, 5, 5, 5, 7, 7, 7, 1, 1, 1, 1}, {}, {}};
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

#define GLUTWACHT_DXT1_SIMD_512 __attribute__((target("avx512f,avx512bw,avx512vl,avx512vbmi,avx2")))

GLUTWACHT_DXT1_SIMD_512 inline __m512i constants(const void* at) {
  return _mm512_load_si512(at);
}

// table[index] for a 256-byte table, from two 128-byte lookups.
GLUTWACHT_DXT1_SIMD_512 inline __m512i lookup256(const std::uint8_t* table, __m512i index) {
  const __m512i low = _mm512_permutex2var_epi8(constants(table), index, constants(table + 64));
  const __m512i high =
      _mm512_permutex2var_epi8(constants(table + 128), index, constants(table + 192));
  return _mm512_mask_blend_epi8(_mm512_movepi8_mask(index), low, high);
}

// The colour tables of the four blocks of `group` (32 bytes as loaded).
GLUTWACHT_DXT1_SIMD_512 inline __m512i colourTables(__m512i group) {
  const GroupPalette& p = kGroupPalette;
  const __m512i colours = _mm512_permutexvar_epi32(constants(p.colourWords), group);
  const __m512i fieldMask = constants(p.fieldMask);
  const __m512i shift0 = constants(p.shift0);
  const __m512i field0 = _mm512_and_si512(_mm512_multishift_epi64_epi8(shift0, colours), fieldMask);
  const __m512i field1 = _mm512_and_si512(
      _mm512_multishift_epi64_epi8(_mm512_add_epi8(shift0, _mm512_set1_epi8(16)), colours),
      fieldMask);
  const __mmask16 fourWords = _mm512_cmpgt_epu32_mask(
      _mm512_and_si512(colours, _mm512_set1_epi32(0xffff)), _mm512_srli_epi32(colours, 16));
  const __mmask64 three =
      ~_mm512_movepi8_mask(_mm512_maskz_mov_epi32(fourWords, _mm512_set1_epi32(-1)));

  const __m512i sum = _mm512_add_epi8(field0, field1);
  __m512i weighted = _mm512_add_epi8(_mm512_add_epi8(field0, field0), field0);  // entry 0
  weighted = _mm512_mask_add_epi8(weighted, p.entry1, _mm512_add_epi8(field1, field1), field1);
  weighted = _mm512_mask_add_epi8(weighted, p.entry2, sum, field0);
  weighted = _mm512_mask_add_epi8(weighted, p.entry3, sum, field1);

  const __mmask64 halves = three & p.entry2;
  const __m512i fives = lookup256(
      p.fiveBit,
      _mm512_mask_mov_epi8(weighted, halves, _mm512_or_si512(sum, _mm512_set1_epi8(-128))));
  const __m512i sixes = _mm512_mask_mov_epi8(
      lookup256(p.sixBitThirds, weighted), halves,
      _mm512_permutex2var_epi8(constants(p.sixBitHalves), sum, constants(p.sixBitHalves + 64)));
  const __m512i entries = _mm512_mask_mov_epi8(fives, p.green, sixes);
  return _mm512_mask_mov_epi8(entries, three & p.entry3, constants(p.magenta));
}

// Decodes four blocks side by side, with at least two more blocks after them in
// the row: each 64-byte store spills 16 bytes onto them, which are written
// afterwards.
GLUTWACHT_DXT1_SIMD_512 inline void writeFour(const std::uint8_t* blocks, std::uint8_t* out,
                                              std::size_t rowBytes) {
  const __m512i group =
      _mm512_zextsi256_si512(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(blocks)));
  const __m512i tables = colourTables(group);
  const __m512i words = _mm512_permutexvar_epi32(constants(kGroupRows.wordsOfQuadwords), group);
  const __m512i offsets = constants(kGroupRows.tableOffsets);
  for (std::size_t y = 0; y < 4; ++y) {
    const __m512i bits = _mm512_multishift_epi64_epi8(constants(kGroupRows.indexBits[y]), words);
    // (bits & 3) | offsets: the byte of the pixel's entry among the tables.
    const __m512i picks = _mm512_ternarylogic_epi32(bits, _mm512_set1_epi8(3), offsets, 0xEA);
    _mm512_storeu_si512(out + y * rowBytes, _mm512_permutexvar_epi8(picks, tables));
  }
}

#undef GLUTWACHT_DXT1_SIMD_512

#define GLUTWACHT_DXT1_TARGET "avx512f,avx512bw,avx512vl,avx512vbmi,avx2"
#define GLUTWACHT_DXT1_AVX2 1
#define GLUTWACHT_DXT1_OWN_WRITE_FOUR 1
#include "preview/Dxt1SimdLoop.h"
#undef GLUTWACHT_DXT1_OWN_WRITE_FOUR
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
