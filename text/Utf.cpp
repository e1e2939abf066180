// Decoding and encoding UTF-8 against UTF-16 and code points.
#include "text/Utf.h"

#include <cstddef>

namespace glutwacht::text {
namespace {

constexpr char16_t kEscapeBase = 0xDC00;
constexpr char16_t kEscapeFirst = 0xDC80;
constexpr char16_t kEscapeLast = 0xDCFF;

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

void putUtf16(char32_t codePoint, std::u16string& out) {
  if (codePoint < 0x10000) {
    out.push_back(static_cast<char16_t>(codePoint));
  } else {
    out.push_back(static_cast<char16_t>(0xD7C0 + (codePoint >> 10)));
    out.push_back(static_cast<char16_t>(0xDC00 + (codePoint & 0x3FF)));
  }
}

}  // namespace

std::size_t decodeUtf8Sequence(std::string_view bytes, char32_t& codePoint) {
  return bytes.empty() ? 0 : decodeSequence(bytes, 0, codePoint);
}

void appendUtf8(char32_t codePoint, std::string& out) {
  const auto put = [&out](char32_t byte) { out.push_back(static_cast<char>(byte)); };
  if (isHighSurrogate(codePoint) || isLowSurrogate(codePoint) || codePoint > 0x10FFFF) {
    codePoint = kReplacementCharacter;
  }
  if (codePoint < 0x80) {
    put(codePoint);
  } else if (codePoint < 0x800) {
    put(0xC0 | (codePoint >> 6));
    put(0x80 | (codePoint & 0x3F));
  } else if (codePoint < 0x10000) {
    put(0xE0 | (codePoint >> 12));
    put(0x80 | ((codePoint >> 6) & 0x3F));
    put(0x80 | (codePoint & 0x3F));
  } else {
    put(0xF0 | (codePoint >> 18));
    put(0x80 | ((codePoint >> 12) & 0x3F));
    put(0x80 | ((codePoint >> 6) & 0x3F));
    put(0x80 | (codePoint & 0x3F));
  }
}

void appendUtf16FromUtf8(std::string_view bytes, std::u16string& out, IllFormed illFormed) {
  out.reserve(out.size() + bytes.size());
  std::size_t i = 0;
  while (i < bytes.size()) {
    char32_t codePoint = 0;
    const std::size_t length = decodeSequence(bytes, i, codePoint);
    if (length == 0) {
      out.push_back(illFormed == IllFormed::Escape
                        ? static_cast<char16_t>(kEscapeBase + byteAt(bytes, i))
                        : static_cast<char16_t>(kReplacementCharacter));
      ++i;
    } else {
      putUtf16(codePoint, out);
      i += length;
    }
  }
}

void appendUtf8FromUtf16(std::u16string_view text, std::string& out, IllFormed illFormed) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (isHighSurrogate(c) && i + 1 < text.size() && isLowSurrogate(text[i + 1])) {
      appendUtf8(0x10000 + ((char32_t{c} - 0xD800) << 10) + (text[++i] - 0xDC00u), out);
    } else if (illFormed == IllFormed::Escape && c >= kEscapeFirst && c <= kEscapeLast) {
      out.push_back(static_cast<char>(c - kEscapeBase));
    } else {
      // Any other lone surrogate becomes U+FFFD: UTF-8 cannot hold it.
      appendUtf8(c, out);
    }
  }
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
