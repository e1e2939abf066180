// Decoding and encoding scripts in UTF-8, UTF-16 and the ANSI code page, byte for byte reversibly.
#include "script/TextEncoding.h"

#include <cstddef>
#include <cstdint>

#include "platform/AnsiCodePage.h"
#include "text/Utf.h"

namespace glutwacht {
namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LEMark = "\xFF\xFE";
constexpr std::string_view kUtf16BEMark = "\xFE\xFF";

unsigned byteAt(std::string_view bytes, std::size_t i) {
  return static_cast<unsigned char>(bytes[i]);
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
      platform::appendDecodedAnsi(bytes, result.text);
      break;
    case ScriptEncoding::Utf8:
      text::appendUtf16FromUtf8(bytes, result.text, text::IllFormed::Escape);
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
      platform::appendEncodedAnsi(text, out);
      break;
    case ScriptEncoding::Utf8:
      text::appendUtf8FromUtf16(text, out, text::IllFormed::Escape);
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
