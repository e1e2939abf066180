// A Windows code page of one or two bytes per character, converted through
// tables built from the system's own conversion functions, so that every byte
// string decodes and encodes back to itself.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace glutwacht::platform {

class CodePageTable {
 public:
  // The tables of `codePage`. Raises std::invalid_argument when the system
  // does not know it or it needs more than two bytes for a character.
  explicit CodePageTable(unsigned codePage);

  // The table of the system's ANSI code page; null when that code page needs
  // more than two bytes for a character (UTF-8 as the ANSI code page).
  static const CodePageTable* systemAnsi();

  unsigned codePage() const { return m_codePage; }

  // Appends the characters of `bytes`. A byte that starts no character of the
  // code page, or whose character the system would not write back as that
  // byte, becomes the lone surrogate U+DC00 plus the byte, as in the script
  // encodings, so that nothing is lost.
  void appendDecoded(std::string_view bytes, std::u16string& out) const;

  // Appends the bytes of every character. The lone surrogate of a byte that
  // decoding carries that way becomes its byte again; a character the code
  // page cannot hold (a surrogate pair counts as one) becomes "?".
  void appendEncoded(std::u16string_view text, std::string& out) const;

 private:
  static constexpr char16_t kNone = 0xFFFF;  // not a character any code page maps to

  unsigned m_codePage;
  std::array<bool, 256> m_isLeadByte{};
  bool m_asciiAsIs = false;  // every byte below 0x80 is the character of its number, both ways
  std::array<char16_t, 256> m_single{};
  std::vector<char16_t> m_double;  // lead byte * 256 + trail byte
  // The bytes each UTF-16 unit encodes to: 0 for none, else the byte count in
  // the top byte and the bytes below it.
  std::vector<std::uint32_t> m_encoded;
};

}  // namespace glutwacht::platform
