// The SIMD loop of the needle scan: a block of units compared at once with CR, LF and the letters
// of the four pairs.
//
// No include guard on purpose: each loop file includes it once, inside its own
// anonymous namespace, after defining GLUTWACHT_SCAN_TARGET (the instruction set
// as a target attribute names it) and, for AVX2, GLUTWACHT_SCAN_AVX2. The same
// source thus runs on blocks of 16 bytes with SSE2 and of 32 with AVX2, and the
// processor picks one at run time.

#define GLUTWACHT_SCAN_SIMD __attribute__((target(GLUTWACHT_SCAN_TARGET)))

#ifdef GLUTWACHT_SCAN_AVX2
using Lanes = __m256i;
constexpr std::size_t kBlock = 32;

GLUTWACHT_SCAN_SIMD inline Lanes load(const char* at) {
  return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at));
}
GLUTWACHT_SCAN_SIMD inline Lanes splat8(char c) {
  return _mm256_set1_epi8(c);
}
GLUTWACHT_SCAN_SIMD inline Lanes splat16(short c) {
  return _mm256_set1_epi16(c);
}
GLUTWACHT_SCAN_SIMD inline Lanes equal8(Lanes a, Lanes b) {
  return _mm256_cmpeq_epi8(a, b);
}
GLUTWACHT_SCAN_SIMD inline Lanes equal16(Lanes a, Lanes b) {
  return _mm256_cmpeq_epi16(a, b);
}
GLUTWACHT_SCAN_SIMD inline Lanes both(Lanes a, Lanes b) {
  return _mm256_and_si256(a, b);
}
GLUTWACHT_SCAN_SIMD inline Lanes either(Lanes a, Lanes b) {
  return _mm256_or_si256(a, b);
}
GLUTWACHT_SCAN_SIMD inline Lanes butNot(Lanes a, Lanes b) {
  return _mm256_andnot_si256(b, a);
}
GLUTWACHT_SCAN_SIMD inline std::uint32_t byteBits(Lanes m) {
  return static_cast<std::uint32_t>(_mm256_movemask_epi8(m));
}
#else
using Lanes = __m128i;
constexpr std::size_t kBlock = 16;

GLUTWACHT_SCAN_SIMD inline Lanes load(const char* at) {
  return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
}
GLUTWACHT_SCAN_SIMD inline Lanes splat8(char c) {
  return _mm_set1_epi8(c);
}
GLUTWACHT_SCAN_SIMD inline Lanes splat16(short c) {
  return _mm_set1_epi16(c);
}
GLUTWACHT_SCAN_SIMD inline Lanes equal8(Lanes a, Lanes b) {
  return _mm_cmpeq_epi8(a, b);
}
GLUTWACHT_SCAN_SIMD inline Lanes equal16(Lanes a, Lanes b) {
  return _mm_cmpeq_epi16(a, b);
}
GLUTWACHT_SCAN_SIMD inline Lanes both(Lanes a, Lanes b) {
  return _mm_and_si128(a, b);
}
GLUTWACHT_SCAN_SIMD inline Lanes either(Lanes a, Lanes b) {
  return _mm_or_si128(a, b);
}
GLUTWACHT_SCAN_SIMD inline Lanes butNot(Lanes a, Lanes b) {
  return _mm_andnot_si128(b, a);
}
GLUTWACHT_SCAN_SIMD inline std::uint32_t byteBits(Lanes m) {
  return static_cast<std::uint32_t>(_mm_movemask_epi8(m));
}
#endif

// Every lane holding the code unit c, in the file's byte order.
template <Form F>
GLUTWACHT_SCAN_SIMD inline Lanes splatUnit(char16_t c) {
  if constexpr (F == Form::Bytes) return splat8(static_cast<char>(c));
  if constexpr (F == Form::Utf16LE) return splat16(static_cast<short>(c));
  return splat16(static_cast<short>(c << 8));
}

// The same lanes, which the compiler no longer knows to be a constant: it then
// keeps them in a register through the loop instead of making them anew in
// every turn of it, as GCC does.
GLUTWACHT_SCAN_SIMD inline Lanes kept(Lanes lanes) {
  asm("" : "+x"(lanes));
  return lanes;
}

template <Form F>
GLUTWACHT_SCAN_SIMD inline Lanes equalUnits(Lanes a, Lanes b) {
  if constexpr (F == Form::Bytes) return equal8(a, b);
  return equal16(a, b);
}

// One bit per unit, at the unit's first byte.
template <Form F>
GLUTWACHT_SCAN_SIMD inline std::uint32_t unitBits(Lanes m) {
  if constexpr (F == Form::Bytes) return byteBits(m);
  return byteBits(m) & 0x55555555u;
}

template <Form F>
GLUTWACHT_SCAN_SIMD std::size_t scanBlocks(std::string_view text, std::size_t from, std::size_t end,
                                           bool& onlyCrLf, Found& found) {
  constexpr std::size_t kUnitBytes = kUnit<F>;
  const Lanes lf = kept(splatUnit<F>(u'\n'));
  const Lanes cr = kept(splatUnit<F>(u'\r'));
  static_assert(kFamilies.size() == 4);
  const Lanes first0 = kept(splatUnit<F>(kFamilies[0].first));
  const Lanes second0 = kept(splatUnit<F>(kFamilies[0].second));
  const Lanes first1 = kept(splatUnit<F>(kFamilies[1].first));
  const Lanes second1 = kept(splatUnit<F>(kFamilies[1].second));
  const Lanes first2 = kept(splatUnit<F>(kFamilies[2].first));
  const Lanes second2 = kept(splatUnit<F>(kFamilies[2].second));
  const Lanes first3 = kept(splatUnit<F>(kFamilies[3].first));
  const Lanes second3 = kept(splatUnit<F>(kFamilies[3].second));
  std::size_t p = from;
  bool crLfOnly = onlyCrLf;
  // A CR in the unit before the block, for telling a lone LF.
  std::uint32_t crBefore = p >= kUnitBytes && unitAt<F>(text, p - kUnitBytes) == u'\r' ? 1 : 0;
  for (; p + kBlock <= end && p + kUnitBytes + kBlock <= text.size() && !found.full();
       p += kBlock) {
    const Lanes units = load(text.data() + p);
    const Lanes next = load(text.data() + p + kUnitBytes);
    const Lanes isCr = equalUnits<F>(units, cr);
    const Lanes nextIsLf = equalUnits<F>(next, lf);
    const std::uint32_t lfs = unitBits<F>(equalUnits<F>(units, lf));
    const std::uint32_t ends = lfs | unitBits<F>(butNot(isCr, nextIsLf));
    if (crLfOnly) {
      // A LF not right after a CR, or a CR that ends a line by itself.
      const std::uint32_t crs = unitBits<F>(isCr);
      if (((lfs & ~((crs << kUnitBytes) | crBefore)) | (ends & crs)) != 0) crLfOnly = false;
      crBefore = crs >> (kBlock - kUnitBytes);
    }
    const Lanes pairs =
        either(either(both(equalUnits<F>(units, first0), equalUnits<F>(next, second0)),
                      both(equalUnits<F>(units, first1), equalUnits<F>(next, second1))),
               either(both(equalUnits<F>(units, first2), equalUnits<F>(next, second2)),
                      both(equalUnits<F>(units, first3), equalUnits<F>(next, second3))));
    takeBlock<F>(text, p, ends, unitBits<F>(pairs), found);
  }
  onlyCrLf = crLfOnly;
  return p;
}

BlockLoops loops() {
  return {&scanBlocks<Form::Bytes>, &scanBlocks<Form::Utf16LE>, &scanBlocks<Form::Utf16BE>};
}

#undef GLUTWACHT_SCAN_SIMD
