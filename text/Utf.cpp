// Decoding and encoding UTF-8 against UTF-16 and code points.
#include "text/Utf.h"

#include <algorithm>
#include <array>
#include <cstddef>

#include "text/AsciiBlocks.h"

namespace glutwacht::text {
namespace {

constexpr char16_t kEscapeBase = 0xDC00;
constexpr char16_t kEscapeFirst = 0xDC80;
constexpr char16_t kEscapeLast = 0xDCFF;
// Texts are coded a piece of this many units at a time.
constexpr std::size_t kPieceUnits = 8192;

unsigned byteAt(std::string_view bytes, std::size_t i) {
  return static_cast<unsigned char>(bytes[i]);
}

// The length of the well-formed sequence at `i` (Unicode's table of well-formed
// UTF-8 byte sequences) and its code point, or 0 when it is ill-formed.
std::size_t decodeSequence(std::string_view bytes, std::size_t i, char32_t& codePoint) {
  const unsigned lead = byteAt(bytes, i);
  if (lead < 0x80) {
    codePoint = lead;
    return 1;
  }
  std::size_t length = 0;
  unsigned low = 0x80;
  unsigned high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    codePoint = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    codePoint = lead & 0x0F;
    if (lead == 0xE0) low = 0xA0;   // overlong
    if (lead == 0xED) high = 0x9F;  // surrogate
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    codePoint = lead & 0x07;
    if (lead == 0xF0) low = 0x90;   // overlong
    if (lead == 0xF4) high = 0x8F;  // beyond U+10FFFF
  } else {
    return 0;
  }
  if (bytes.size() - i < length) return 0;
  for (std::size_t k = 1; k < length; ++k) {
    const unsigned next = byteAt(bytes, i + k);
    if (next < low || next > high) return 0;
    low = 0x80;
    high = 0xBF;
    codePoint = (codePoint << 6) | (next & 0x3F);
  }
  return length;
}

// Writes one code point as one or two units; returns how many.
std::size_t putUtf16(char32_t codePoint, char16_t* out) {
  if (codePoint < 0x10000) {
    out[0] = static_cast<char16_t>(codePoint);
    return 1;
  }
  out[0] = static_cast<char16_t>(0xD7C0 + (codePoint >> 10));
  out[1] = static_cast<char16_t>(0xDC00 + (codePoint & 0x3FF));
  return 2;
}

// Writes one code point as one to four bytes (a surrogate or a value past
// U+10FFFF as U+FFFD); returns how many.
std::size_t putUtf8(char32_t codePoint, char* out) {
  const auto byte = [](char32_t value) { return static_cast<char>(value); };
  if (isHighSurrogate(codePoint) || isLowSurrogate(codePoint) || codePoint > 0x10FFFF) {
    codePoint = kReplacementCharacter;
  }
  if (codePoint < 0x80) {
    out[0] = byte(codePoint);
    return 1;
  }
  if (codePoint < 0x800) {
    out[0] = byte(0xC0 | (codePoint >> 6));
    out[1] = byte(0x80 | (codePoint & 0x3F));
    return 2;
  }
  if (codePoint < 0x10000) {
    out[0] = byte(0xE0 | (codePoint >> 12));
    out[1] = byte(0x80 | ((codePoint >> 6) & 0x3F));
    out[2] = byte(0x80 | (codePoint & 0x3F));
    return 3;
  }
  out[0] = byte(0xF0 | (codePoint >> 18));
  out[1] = byte(0x80 | ((codePoint >> 12) & 0x3F));
  out[2] = byte(0x80 | ((codePoint >> 6) & 0x3F));
  out[3] = byte(0x80 | (codePoint & 0x3F));
  return 4;
}

}  // namespace

std::size_t decodeUtf8Sequence(std::string_view bytes, char32_t& codePoint) {
  return bytes.empty() ? 0 : decodeSequence(bytes, 0, codePoint);
}

void appendUtf8(char32_t codePoint, std::string& out) {
  std::array<char, 4> bytes;
  out.append(bytes.data(), putUtf8(codePoint, bytes.data()));
}

void appendUtf16FromUtf8(std::string_view bytes, std::u16string& out, IllFormed illFormed) {
  // Decoded a piece at a time into a small buffer that stays in the cache; a
  // run of ASCII, the bulk of any script, is widened many bytes at a time.
  std::array<char16_t, kPieceUnits> piece;
  std::size_t filled = 0;
  std::size_t i = 0;
  while (i < bytes.size()) {
    if (piece.size() - filled < 2) {
      out.append(piece.data(), filled);
      filled = 0;
    }
    const std::size_t ascii = widenAscii(
        bytes.data() + i, std::min(piece.size() - filled, bytes.size() - i), piece.data() + filled);
    i += ascii;
    filled += ascii;
    if (i == bytes.size() || filled + 2 > piece.size()) continue;
    char32_t codePoint = 0;
    const std::size_t length = decodeSequence(bytes, i, codePoint);
    if (length == 0) {
      piece[filled++] = illFormed == IllFormed::Escape
                            ? static_cast<char16_t>(kEscapeBase + byteAt(bytes, i))
                            : static_cast<char16_t>(kReplacementCharacter);
      ++i;
    } else {
      filled += putUtf16(codePoint, piece.data() + filled);
      i += length;
    }
  }
  out.append(piece.data(), filled);
}

void appendUtf8FromUtf16(std::u16string_view text, std::string& out, IllFormed illFormed) {
  std::array<char, kPieceUnits> piece;
  std::size_t filled = 0;
  std::size_t i = 0;
  while (i < text.size()) {
    if (piece.size() - filled < 4) {
      out.append(piece.data(), filled);
      filled = 0;
    }
    const std::size_t ascii = narrowAscii(
        text.data() + i, std::min(piece.size() - filled, text.size() - i), piece.data() + filled);
    i += ascii;
    filled += ascii;
    if (i == text.size() || filled + 4 > piece.size()) continue;
    const char16_t c = text[i++];
    if (isHighSurrogate(c) && i < text.size() && isLowSurrogate(text[i])) {
      filled += putUtf8(0x10000 + ((char32_t{c} - 0xD800) << 10) + (text[i++] - 0xDC00u),
                        piece.data() + filled);
    } else if (illFormed == IllFormed::Escape && c >= kEscapeFirst && c <= kEscapeLast) {
      piece[filled++] = static_cast<char>(c - kEscapeBase);
    } else {
      // Any other lone surrogate becomes U+FFFD: UTF-8 cannot hold it.
      filled += putUtf8(c, piece.data() + filled);
    }
  }
  out.append(piece.data(), filled);
}

std::u16string utf16FromUtf8(std::string_view bytes, IllFormed illFormed) {
  std::u16string text;
  appendUtf16FromUtf8(bytes, text, illFormed);
  return text;
}

std::string utf8FromUtf16(std::u16string_view text, IllFormed illFormed) {
  std::string bytes;
  appendUtf8FromUtf16(text, bytes, illFormed);
  return bytes;
}

std::u32string codePointsFromUtf8(std::string_view bytes) {
  std::u32string codePoints;
  std::size_t i = 0;
  while (i < bytes.size()) {
    char32_t codePoint = 0;
    const std::size_t length = decodeSequence(bytes, i, codePoint);
    codePoints.push_back(length == 0 ? kReplacementCharacter : codePoint);
    i += length == 0 ? 1 : length;
  }
  return codePoints;
}

}  // namespace glutwacht::text
