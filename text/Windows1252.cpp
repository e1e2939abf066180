// The Windows-1252 table and its reverse.
#include "text/Windows1252.h"

#include <algorithm>
#include <array>
#include <cstddef>

#include "text/AsciiBlocks.h"
#include "text/Utf.h"

namespace glutwacht::text {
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
  // Through a small buffer that stays in the cache, ASCII many bytes at a time.
  std::array<char16_t, 8192> piece;
  std::size_t i = 0;
  while (i < bytes.size()) {
    const std::size_t take = std::min(piece.size(), bytes.size() - i);
    std::size_t done = 0;
    while (done < take) {
      done += text::widenAscii(bytes.data() + i + done, take - done, piece.data() + done);
      for (; done < take && static_cast<unsigned char>(bytes[i + done]) >= 0x80; ++done) {
        piece[done] = kToUnicode[static_cast<unsigned char>(bytes[i + done])];
      }
    }
    out.append(piece.data(), take);
    i += take;
  }
}

void appendEncodedWindows1252(std::u16string_view text, std::string& out) {
  std::array<char, 8192> piece;
  std::size_t filled = 0;
  std::size_t i = 0;
  while (i < text.size()) {
    if (filled == piece.size()) {
      out.append(piece.data(), filled);
      filled = 0;
    }
    const std::size_t ascii = text::narrowAscii(
        text.data() + i, std::min(piece.size() - filled, text.size() - i), piece.data() + filled);
    i += ascii;
    filled += ascii;
    if (i == text.size() || filled == piece.size()) continue;
    const char16_t c = text[i++];
    if (text::isHighSurrogate(c) && i < text.size() && text::isLowSurrogate(text[i])) ++i;
    piece[filled++] = encodeOne(c);
  }
  out.append(piece.data(), filled);
}

}  // namespace glutwacht::text
