// The SIMD DXT1 loop: one byte shuffle turns a block's colour table into a row of pixels.
//
// No include guard on purpose: each kernel file includes it once, inside its own
// anonymous namespace, after defining GLUTWACHT_DXT1_TARGET (the instruction set
// as a target attribute names it) and, for AVX2, GLUTWACHT_DXT1_AVX2. The same
// source thus runs as SSSE3 on any x86 processor of the last fifteen years and
// as AVX2 where that is there, and the processor picks one at run time. A file
// that brings its own writeFour for groups of four blocks (the AVX-512 one)
// defines GLUTWACHT_DXT1_OWN_WRITE_FOUR.

#define GLUTWACHT_DXT1_SIMD __attribute__((target(GLUTWACHT_DXT1_TARGET)))

GLUTWACHT_DXT1_SIMD inline __m128i loadWords(const std::uint32_t* at) {
  return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
}

// A block's colour table in one register: the four blue entries in bytes 0-3,
// green in 4-7, red in 8-11 (bytes 12-15 are never picked).
GLUTWACHT_DXT1_SIMD inline __m128i colourTable(std::size_t blue, std::size_t green,
                                               std::size_t red) {
#ifdef GLUTWACHT_DXT1_AVX2
  // Three loads and two blends: blends run on more execution ports than the
  // inserts and unpacks of the SSSE3 way, which compete with the pixel shuffles.
  const __m128i blueFirst = loadWords(kFiveBitChannel.loadHolding(blue, 0));
  const __m128i withGreen =
      _mm_blend_epi32(blueFirst, loadWords(kSixBitChannel.loadHolding(green, 1)), 2);
  return _mm_blend_epi32(withGreen, loadWords(kFiveBitChannel.loadHolding(red, 2)), 4);
#else
  const __m128i blueGreen =
      _mm_unpacklo_epi32(_mm_cvtsi32_si128(static_cast<int>(kFiveBitChannel[blue])),
                         _mm_cvtsi32_si128(static_cast<int>(kSixBitChannel[green])));
  return _mm_unpacklo_epi64(blueGreen, _mm_cvtsi32_si128(static_cast<int>(kFiveBitChannel[red])));
#endif
}

GLUTWACHT_DXT1_SIMD inline __m128i colourTableOf(const std::uint8_t* block) {
  const std::uint32_t colours = readLittleEndian32(block);
  const std::uint32_t c0 = colours & 0xffff;
  const std::uint32_t c1 = colours >> 16;
  const std::uint32_t four = c0 > c1 ? 1 : 0;
  return colourTable(four << 10 | (c0 & 31) << 5 | (c1 & 31),
                     four << 12 | ((c0 >> 5) & 63) << 6 | ((c1 >> 5) & 63),
                     four << 10 | (c0 >> 11) << 5 | (c1 >> 11));
}

// Pixel row y of a block (0 at the top) in bytes 0-11, blue, green, red per pixel.
GLUTWACHT_DXT1_SIMD inline __m128i pixelRow(__m128i table, const std::uint8_t* block,
                                            std::size_t y) {
  const auto* mask = reinterpret_cast<const __m128i*>(kRowShuffles.masks[block[4 + y]]);
  return _mm_shuffle_epi8(table, _mm_load_si128(mask));
}

// Writes a block's four rows 16 bytes each: the last 4 land on the next block's
// pixels, which that block then overwrites.
GLUTWACHT_DXT1_SIMD inline void writeSpilling(__m128i table, const std::uint8_t* block,
                                              std::uint8_t* out, std::size_t rowBytes) {
  for (std::size_t y = 0; y < 4; ++y) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + y * rowBytes), pixelRow(table, block, y));
  }
}

// Writes exactly 12 bytes a row, for the last block of a row, whose spill would
// land on pixels already written or outside the image.
GLUTWACHT_DXT1_SIMD inline void writeExact(__m128i table, const std::uint8_t* block,
                                           std::uint8_t* out, std::size_t rowBytes) {
  for (std::size_t y = 0; y < 4; ++y) {
    const __m128i row = pixelRow(table, block, y);
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out + y * rowBytes), row);
    const int last = _mm_cvtsi128_si32(_mm_srli_si128(row, 8));
    __builtin_memcpy(out + y * rowBytes + 8, &last, 4);
  }
}

// The four 16-bit lanes of the low half of v, lane 0 in the low bits.
GLUTWACHT_DXT1_SIMD inline std::uint64_t lowLanes(__m128i v) {
#ifdef __x86_64__
  return static_cast<std::uint64_t>(_mm_cvtsi128_si64(v));
#else
  return static_cast<std::uint32_t>(_mm_cvtsi128_si32(v)) |
         std::uint64_t{static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_srli_si128(v, 4)))} << 32;
#endif
}

#ifndef GLUTWACHT_DXT1_OWN_WRITE_FOUR
// Decodes four blocks side by side, with at least two more blocks after them in
// the row (on which the stores spill). The table
// indices of four blocks are worked out together in 32-bit lanes, as
// colourTableOf does for one, in a quarter of the instructions.
GLUTWACHT_DXT1_SIMD inline void writeFour(const std::uint8_t* blocks, std::uint8_t* out,
                                          std::size_t rowBytes) {
  const __m128 firstTwo =
      _mm_castsi128_ps(_mm_loadu_si128(reinterpret_cast<const __m128i*>(blocks)));
  const __m128 lastTwo =
      _mm_castsi128_ps(_mm_loadu_si128(reinterpret_cast<const __m128i*>(blocks + 16)));
  const __m128i colours =
      _mm_castps_si128(_mm_shuffle_ps(firstTwo, lastTwo, _MM_SHUFFLE(2, 0, 2, 0)));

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

  // Indices fit 13 bits; packed to 16 so that four come out in one move.
  const __m128i blueGreen = _mm_packs_epi32(blue, green);
  std::uint64_t blues = lowLanes(blueGreen);
  std::uint64_t greens = lowLanes(_mm_unpackhi_epi64(blueGreen, blueGreen));
  std::uint64_t reds = lowLanes(_mm_packs_epi32(red, red));
  for (std::size_t i = 0; i < 4; ++i, blocks += 8, out += 12) {
    const __m128i table = colourTable(blues & 0xffff, greens & 0xffff, reds & 0xffff);
    writeSpilling(table, blocks, out, rowBytes);
    blues >>= 16;
    greens >>= 16;
    reds >>= 16;
  }
}
#endif

GLUTWACHT_DXT1_SIMD void decodeSimd(const std::uint8_t* blocks, std::size_t blocksPerRow,
                                    std::size_t blockRows, std::uint8_t* bgr,
                                    std::size_t rowBytes) {
  if (blocksPerRow == 0) return;
  for (std::size_t blockRow = 0; blockRow < blockRows; ++blockRow) {
    std::uint8_t* out = bgr + blockRow * 4 * rowBytes;
    // Groups of four leave at least two blocks after them, for the spill of the
    // widest stores; the last block writes exactly its own bytes.
    std::size_t column = 0;
    for (; column + 5 < blocksPerRow; column += 4, blocks += 32, out += 48) {
      writeFour(blocks, out, rowBytes);
    }
    for (; column + 1 < blocksPerRow; ++column, blocks += 8, out += 12) {
      writeSpilling(colourTableOf(blocks), blocks, out, rowBytes);
    }
    writeExact(colourTableOf(blocks), blocks, out, rowBytes);
    blocks += 8;
  }
}

#undef GLUTWACHT_DXT1_SIMD
