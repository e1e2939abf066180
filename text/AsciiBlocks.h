// Runs of ASCII text moved between bytes and UTF-16 units many at a time: nearly every
// character of a script is ASCII, so every coder takes this path first.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#define GLUTWACHT_SSE2 1
#endif

namespace glutwacht::text {

// Copies the ASCII bytes that begin `in` (at most `n`) to `out` as UTF-16 units
// and returns how many; stops before the first byte from 0x80 on.
inline std::size_t widenAscii(const char* in, std::size_t n, char16_t* out) {
  std::size_t i = 0;
#ifdef GLUTWACHT_SSE2
  const __m128i zero = _mm_setzero_si128();
  for (; i + 16 <= n; i += 16) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
    if (_mm_movemask_epi8(bytes) != 0) break;
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_unpacklo_epi8(bytes, zero));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i + 8), _mm_unpackhi_epi8(bytes, zero));
  }
#else
  for (; i + 8 <= n; i += 8) {
    std::uint64_t word;
    std::memcpy(&word, in + i, 8);
    if ((word & 0x8080808080808080u) != 0) break;
    for (std::size_t k = 0; k < 8; ++k) out[i + k] = static_cast<char16_t>(in[i + k]);
  }
#endif
  for (; i < n && static_cast<unsigned char>(in[i]) < 0x80; ++i) {
    out[i] = static_cast<char16_t>(in[i]);
  }
  return i;
}

// Copies the units below 0x80 that begin `in` (at most `n`) to `out` as bytes
// and returns how many; stops before the first unit from 0x80 on.
inline std::size_t narrowAscii(const char16_t* in, std::size_t n, char* out) {
  std::size_t i = 0;
#ifdef GLUTWACHT_SSE2
  const __m128i high = _mm_set1_epi16(static_cast<short>(0xFF80));
  for (; i + 16 <= n; i += 16) {
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i + 8));
    const __m128i any = _mm_and_si128(_mm_or_si128(a, b), high);
    if (_mm_movemask_epi8(_mm_cmpeq_epi16(any, _mm_setzero_si128())) != 0xFFFF) break;
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(a, b));
  }
#else
  for (; i + 4 <= n; i += 4) {
    if (((in[i] | in[i + 1] | in[i + 2] | in[i + 3]) & 0xFF80) != 0) break;
    for (std::size_t k = 0; k < 4; ++k) out[i + k] = static_cast<char>(in[i + k]);
  }
#endif
  for (; i < n && in[i] < 0x80; ++i) out[i] = static_cast<char>(in[i]);
  return i;
}

// The index of the first CR or LF from `from` on in `text[0, n)`, or n.
inline std::size_t findLineBreak(const char16_t* text, std::size_t n, std::size_t from) {
  std::size_t i = from;
#ifdef GLUTWACHT_SSE2
  const __m128i cr = _mm_set1_epi16(u'\r');
  const __m128i lf = _mm_set1_epi16(u'\n');
  for (; i + 8 <= n; i += 8) {
    const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + i));
    const int mask =
        _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi16(units, cr), _mm_cmpeq_epi16(units, lf)));
    if (mask != 0)
      return i + static_cast<std::size_t>(__builtin_ctz(static_cast<unsigned>(mask))) / 2;
  }
#endif
  for (; i < n; ++i) {
    if (text[i] == u'\r' || text[i] == u'\n') return i;
  }
  return n;
}

}  // namespace glutwacht::text
