// Decoding and encoding scripts in UTF-8, UTF-16 and the ANSI code page, byte for byte reversibly.
#include "script/TextEncoding.h"

#include <cstddef>
#include <cstdint>

#include "script/AnsiCodePage.h"

namespace glutwacht {
namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LEMark = "\xFF\xFE";
constexpr std::string_view kUtf16BEMark = "\xFE\xFF";

// A byte that is not part of well-formed UTF-8 is carried as the lone low
// surrogate U+DC00 + byte. Only bytes 0x80 to 0xFF can be ill-formed, so an
// escape is never CR or LF, and well-formed UTF-8 never yields a lone surrogate.
constexpr char16_t kEscapeBase = 0xDC00;
constexpr char16_t kEscapeFirst = 0xDC80;
constexpr char16_t kEscapeLast = 0xDCFF;

constexpr char16_t kReplacementCharacter = 0xFFFD;

bool isHighSurrogate(char16_t c) {
  return c >= 0xD800 && c <= 0xDBFF;
}
bool isLowSurrogate(char16_t c) {
  return c >= 0xDC00 && c <= 0xDFFF;
}

unsigned byteAt(std::string_view bytes, std::size_t i) {
  return static_cast<unsigned char>(bytes[i]);
}

// The length of the well-formed sequence at `i` (Unicode's table of well-formed
// UTF-8 byte sequences) and its code point, or 0 when it is ill-formed.
std::size_t decodeSequence(std::string_view bytes, std::size_t i, char32_t& codePoint) {
  const unsigned lead = byteAt(bytes, i);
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

void appendDecodedUtf8(std::string_view bytes, std::u16string& out) {
  out.reserve(out.size() + bytes.size());
  std::size_t i = 0;
  while (i < bytes.size()) {
    const unsigned lead = byteAt(bytes, i);
    if (lead < 0x80) {
      out.push_back(static_cast<char16_t>(lead));
      ++i;
      continue;
    }
    char32_t codePoint = 0;
    const std::size_t length = decodeSequence(bytes, i, codePoint);
    if (length == 0) {
      out.push_back(static_cast<char16_t>(kEscapeBase + lead));
      ++i;
    } else if (codePoint < 0x10000) {
      out.push_back(static_cast<char16_t>(codePoint));
      i += length;
    } else {
      out.push_back(static_cast<char16_t>(0xD7C0 + (codePoint >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (codePoint & 0x3FF)));
      i += length;
    }
  }
}

void appendEncodedUtf8(std::u16string_view text, std::string& out) {
  const auto put = [&out](unsigned byte) { out.push_back(static_cast<char>(byte)); };
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (c < 0x80) {
      put(c);
    } else if (c < 0x800) {
      put(0xC0 | (c >> 6));
      put(0x80 | (c & 0x3F));
    } else if (isHighSurrogate(c) && i + 1 < text.size() && isLowSurrogate(text[i + 1])) {
      const char32_t codePoint = 0x10000 + ((char32_t{c} - 0xD800) << 10) + (text[++i] - 0xDC00u);
      put(0xF0 | (codePoint >> 18));
      put(0x80 | ((codePoint >> 12) & 0x3F));
      put(0x80 | ((codePoint >> 6) & 0x3F));
      put(0x80 | (codePoint & 0x3F));
    } else if (c >= kEscapeFirst && c <= kEscapeLast) {
      put(c - kEscapeBase);
    } else {
      // Any other lone surrogate came from outside the file; UTF-8 cannot hold it.
      const char16_t shown = isHighSurrogate(c) || isLowSurrogate(c) ? kReplacementCharacter : c;
      put(0xE0 | (shown >> 12));
      put(0x80 | ((shown >> 6) & 0x3F));
      put(0x80 | (shown & 0x3F));
    }
  }
}

// UTF-16 code units are kept as they stand, lone surrogates included.
void appendDecodedUtf16(std::string_view bytes, bool bigEndian, std::u16string& out) {
  const std::size_t units = bytes.size() / 2;
  const std::size_t start = out.size();
  out.resize(start + units);
  const std::size_t highByte = bigEndian ? 0 : 1;
  for (std::size_t i = 0; i < units; ++i) {
    out[start + i] = static_cast<char16_t>((byteAt(bytes, 2 * i + highByte) << 8) |
                                           byteAt(bytes, 2 * i + 1 - highByte));
  }
}

void appendEncodedUtf16(std::u16string_view text, bool bigEndian, std::string& out) {
  const std::size_t start = out.size();
  out.resize(start + 2 * text.size());
  const std::size_t highByte = bigEndian ? 0 : 1;
  for (std::size_t i = 0; i < text.size(); ++i) {
    out[start + 2 * i + highByte] = static_cast<char>(text[i] >> 8);
    out[start + 2 * i + 1 - highByte] = static_cast<char>(text[i] & 0xFF);
  }
}

ScriptEncoding detectEncoding(std::string_view bytes) {
  if (bytes.starts_with(kUtf8Mark)) return ScriptEncoding::Utf8;
  if (bytes.starts_with(kUtf16LEMark)) return ScriptEncoding::Utf16LE;
  if (bytes.starts_with(kUtf16BEMark)) return ScriptEncoding::Utf16BE;
  return ScriptEncoding::Ansi;
}

}  // namespace

DecodedScript decodeScript(std::string_view bytes) {
  DecodedScript result;
  result.encoding = detectEncoding(bytes);
  bytes.remove_prefix(byteOrderMark(result.encoding).size());
  switch (result.encoding) {
    case ScriptEncoding::Ansi:
      appendDecodedAnsi(bytes, result.text);
      break;
    case ScriptEncoding::Utf8:
      appendDecodedUtf8(bytes, result.text);
      break;
    case ScriptEncoding::Utf16LE:
    case ScriptEncoding::Utf16BE:
      appendDecodedUtf16(bytes, result.encoding == ScriptEncoding::Utf16BE, result.text);
      if (bytes.size() % 2 != 0) result.trailingBytes.push_back(bytes.back());
      break;
  }
  return result;
}

std::string_view byteOrderMark(ScriptEncoding encoding) {
  switch (encoding) {
    case ScriptEncoding::Utf8:
      return kUtf8Mark;
    case ScriptEncoding::Utf16LE:
      return kUtf16LEMark;
    case ScriptEncoding::Utf16BE:
      return kUtf16BEMark;
    case ScriptEncoding::Ansi:
      break;
  }
  return {};
}

void appendEncodedText(std::u16string_view text, ScriptEncoding encoding, std::string& out) {
  switch (encoding) {
    case ScriptEncoding::Ansi:
      appendEncodedAnsi(text, out);
      break;
    case ScriptEncoding::Utf8:
      appendEncodedUtf8(text, out);
      break;
    case ScriptEncoding::Utf16LE:
    case ScriptEncoding::Utf16BE:
      appendEncodedUtf16(text, encoding == ScriptEncoding::Utf16BE, out);
      break;
  }
}

std::string encodeScript(std::u16string_view text, ScriptEncoding encoding,
                         std::string_view trailingBytes) {
  std::string bytes;
  bytes.reserve(byteOrderMark(encoding).size() + 2 * text.size() + trailingBytes.size());
  bytes.append(byteOrderMark(encoding));
  appendEncodedText(text, encoding, bytes);
  bytes.append(trailingBytes);
  return bytes;
}

}  // namespace glutwacht
