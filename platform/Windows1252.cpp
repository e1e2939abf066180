// The Windows-1252 table and its reverse.
#include "platform/Windows1252.h"

#include <array>
#include <cstddef>

#include "text/Utf.h"

namespace glutwacht::platform {
namespace {

// Bytes 0x80 to 0x9F, the only ones whose character differs from their number.
constexpr std::array<char16_t, 32> kHighControls = {
    u'\u20AC', u'\u0081', u'\u201A', u'\u0192', u'\u201E', u'\u2026', u'\u2020', u'\u2021',
    u'\u02C6', u'\u2030', u'\u0160', u'\u2039', u'\u0152', u'\u008D', u'\u017D', u'\u008F',
    u'\u0090', u'\u2018', u'\u2019', u'\u201C', u'\u201D', u'\u2022', u'\u2013', u'\u2014',
    u'\u02DC', u'\u2122', u'\u0161', u'\u203A', u'\u0153', u'\u009D', u'\u017E', u'\u0178'};

constexpr std::array<char16_t, 256> makeTable() {
  std::array<char16_t, 256> table{};
  for (std::size_t byte = 0; byte < table.size(); ++byte) table[byte] = static_cast<char16_t>(byte);
  for (std::size_t i = 0; i < kHighControls.size(); ++i) table[0x80 + i] = kHighControls[i];
  return table;
}

constexpr std::array<char16_t, 256> kToUnicode = makeTable();

char encodeOne(char16_t c) {
  if (c < 0x100 && kToUnicode[c] == c) return static_cast<char>(c);
  for (std::size_t i = 0; i < kHighControls.size(); ++i) {
    if (kHighControls[i] == c) return static_cast<char>(0x80 + i);
  }
  return '?';
}

}  // namespace

void appendDecodedWindows1252(std::string_view bytes, std::u16string& out) {
  const std::size_t start = out.size();
  out.resize(start + bytes.size());
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    out[start + i] = kToUnicode[static_cast<unsigned char>(bytes[i])];
  }
}

void appendEncodedWindows1252(std::u16string_view text, std::string& out) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (text::isHighSurrogate(c) && i + 1 < text.size() && text::isLowSurrogate(text[i + 1])) ++i;
    out.push_back(encodeOne(c));
  }
}

}  // namespace glutwacht::platform
