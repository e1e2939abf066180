// The SIMD DXT1 loop, compiled once per instruction set: one byte shuffle turns a block's colour
// table into a row of pixels.
//
// No include guard on purpose: each kernel file includes it once, inside its own
// anonymous namespace, after defining GLUTWACHT_DXT1_TARGET (the instruction set,
// as a target attribute names it) and, where the set has SSE4.1,
// GLUTWACHT_DXT1_SSE41. The same source thus runs as SSSE3 on any processor of
// the last fifteen years and as AVX, without copies, where AVX is there.

#define GLUTWACHT_DXT1_SIMD __attribute__((target(GLUTWACHT_DXT1_TARGET)))

GLUTWACHT_DXT1_SIMD inline __m128i tableFromWords(std::uint32_t blue, std::uint32_t green,
                                                  std::uint32_t red) {
#ifdef GLUTWACHT_DXT1_SSE41
  return _mm_insert_epi32(
      _mm_insert_epi32(_mm_cvtsi32_si128(static_cast<int>(blue)), static_cast<int>(green), 1),
      static_cast<int>(red), 2);
#else
  const __m128i blueGreen = _mm_unpacklo_epi32(_mm_cvtsi32_si128(static_cast<int>(blue)),
                                               _mm_cvtsi32_si128(static_cast<int>(green)));
  return _mm_unpacklo_epi64(blueGreen, _mm_cvtsi32_si128(static_cast<int>(red)));
#endif
}

GLUTWACHT_DXT1_SIMD inline __m128i tableOf(const std::uint8_t* block) {
  const BlockPalette palette = paletteOf(readLittleEndian32(block));
  return tableFromWords(palette.blue, palette.green, palette.red);
}

GLUTWACHT_DXT1_SIMD inline __m128i rowOf(__m128i table, std::size_t maskOffset) {
  const auto* mask = reinterpret_cast<const __m128i*>(&kRowShuffles.masks[0][0] + maskOffset);
  return _mm_shuffle_epi8(table, _mm_load_si128(mask));
}

GLUTWACHT_DXT1_SIMD inline void storeSixteen(std::uint8_t* out, __m128i row) {
  _mm_storeu_si128(reinterpret_cast<__m128i*>(out), row);
}

// Writes exactly the 12 bytes of one pixel row, for the last block of a row,
// whose spill would land on pixels already written or outside the image.
GLUTWACHT_DXT1_SIMD inline void storeTwelve(std::uint8_t* out, __m128i row) {
  _mm_storel_epi64(reinterpret_cast<__m128i*>(out), row);
  const int last = _mm_cvtsi128_si32(_mm_srli_si128(row, 8));
  __builtin_memcpy(out + 8, &last, 4);
}

// Decodes four blocks side by side, none of them the last of its row. Working
// out the table indices of four blocks in one register takes a quarter of the
// instructions that one block at a time takes.
GLUTWACHT_DXT1_SIMD inline void writeFour(const std::uint8_t* blocks, std::uint8_t* out,
                                          std::size_t rowBytes) {
  const __m128 firstTwo =
      _mm_castsi128_ps(_mm_loadu_si128(reinterpret_cast<const __m128i*>(blocks)));
  const __m128 lastTwo =
      _mm_castsi128_ps(_mm_loadu_si128(reinterpret_cast<const __m128i*>(blocks + 16)));
  const __m128i colours =
      _mm_castps_si128(_mm_shuffle_ps(firstTwo, lastTwo, _MM_SHUFFLE(2, 0, 2, 0)));
  const __m128i indexWords =
      _mm_castps_si128(_mm_shuffle_ps(firstTwo, lastTwo, _MM_SHUFFLE(3, 1, 3, 1)));

  // The indices paletteOf works out, four blocks at a time in 32-bit lanes.
  const __m128i c0 = _mm_and_si128(colours, _mm_set1_epi32(0xffff));
  const __m128i c1 = _mm_srli_epi32(colours, 16);
  const __m128i four = _mm_cmpgt_epi32(c0, c1);
  const __m128i fiveBitMode = _mm_and_si128(four, _mm_set1_epi32(1 << 10));
  const __m128i fiveBitField = _mm_set1_epi32(31);
  const __m128i blue = _mm_or_si128(_mm_or_si128(_mm_slli_epi32(_mm_and_si128(c0, fiveBitField), 5),
                                                 _mm_and_si128(c1, fiveBitField)),
                                    fiveBitMode);
  const __m128i red =
      _mm_or_si128(_mm_or_si128(_mm_and_si128(_mm_srli_epi32(c0, 6), _mm_set1_epi32(31 << 5)),
                                _mm_srli_epi32(c1, 11)),
                   fiveBitMode);
  const __m128i green =
      _mm_or_si128(_mm_or_si128(_mm_and_si128(_mm_slli_epi32(c0, 1), _mm_set1_epi32(63 << 6)),
                                _mm_and_si128(_mm_srli_epi32(c1, 5), _mm_set1_epi32(63))),
                   _mm_and_si128(four, _mm_set1_epi32(1 << 12)));

  // Through memory, as the compiler then picks each index with one instruction.
  alignas(16) std::uint16_t blueGreen[8];
  alignas(16) std::uint16_t redRed[8];
  alignas(16) std::uint16_t rowMasks[16];  // byte offsets into kRowShuffles
  _mm_store_si128(reinterpret_cast<__m128i*>(blueGreen), _mm_packs_epi32(blue, green));
  _mm_store_si128(reinterpret_cast<__m128i*>(redRed), _mm_packs_epi32(red, red));
  const __m128i zero = _mm_setzero_si128();
  _mm_store_si128(reinterpret_cast<__m128i*>(rowMasks),
                  _mm_slli_epi16(_mm_unpacklo_epi8(indexWords, zero), 4));
  _mm_store_si128(reinterpret_cast<__m128i*>(rowMasks + 8),
                  _mm_slli_epi16(_mm_unpackhi_epi8(indexWords, zero), 4));

  for (std::size_t i = 0; i < 4; ++i, out += 12) {
    const __m128i table =
        tableFromWords(kFiveBitChannel[blueGreen[i]], kSixBitChannel[blueGreen[4 + i]],
                       kFiveBitChannel[redRed[i]]);
    for (std::size_t y = 0; y < 4; ++y) {
      storeSixteen(out + y * rowBytes, rowOf(table, rowMasks[4 * i + y]));
    }
  }
}

GLUTWACHT_DXT1_SIMD void decodeSimd(const std::uint8_t* blocks, std::size_t blocksPerRow,
                                    std::size_t blockRows, std::uint8_t* bgr,
                                    std::size_t rowBytes) {
  if (blocksPerRow == 0) return;
  for (std::size_t blockRow = 0; blockRow < blockRows; ++blockRow) {
    std::uint8_t* out = bgr + blockRow * 4 * rowBytes;
    // Every block but the last writes 16 bytes a row, 4 of them spilling onto the
    // next block's pixels, which that block then overwrites.
    std::size_t column = 0;
    for (; column + 4 < blocksPerRow; column += 4, blocks += 32, out += 48) {
      writeFour(blocks, out, rowBytes);
    }
    for (; column + 1 < blocksPerRow; ++column, blocks += 8, out += 12) {
      const __m128i table = tableOf(blocks);
      for (std::size_t y = 0; y < 4; ++y) {
        storeSixteen(out + y * rowBytes, rowOf(table, std::size_t{blocks[4 + y]} * 16));
      }
    }
    const __m128i table = tableOf(blocks);
    for (std::size_t y = 0; y < 4; ++y) {
      storeTwelve(out + y * rowBytes, rowOf(table, std::size_t{blocks[4 + y]} * 16));
    }
    blocks += 8;
  }
}

#undef GLUTWACHT_DXT1_SIMD
