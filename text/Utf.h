// UTF-8 and UTF-16, the two ways texts travel in Glutwacht: files and the program are UTF-8,
// scripts and the Windows API are UTF-16.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace glutwacht::text {

// What becomes of bytes that are not well-formed UTF-8, and of lone surrogates.
enum class IllFormed {
  // Decoding turns each such byte into the lone surrogate U+DC00 + byte
  // (U+DC80 to U+DCFF); encoding turns those back into their bytes. A script
  // read and written this way keeps every byte, whatever it holds.
  Escape,
  // Each becomes U+FFFD, the replacement character: for texts that are shown.
  Replace,
};

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

constexpr bool isHighSurrogate(char32_t c) {
  return c >= 0xD800 && c <= 0xDBFF;
}
constexpr bool isLowSurrogate(char32_t c) {
  return c >= 0xDC00 && c <= 0xDFFF;
}

void appendUtf16FromUtf8(std::string_view bytes, std::u16string& out,
                         IllFormed illFormed = IllFormed::Replace);
void appendUtf8FromUtf16(std::u16string_view text, std::string& out,
                         IllFormed illFormed = IllFormed::Replace);

std::u16string utf16FromUtf8(std::string_view bytes, IllFormed illFormed = IllFormed::Replace);
std::string utf8FromUtf16(std::u16string_view text, IllFormed illFormed = IllFormed::Replace);

// The length of the well-formed UTF-8 sequence that starts `bytes` (1 to 4),
// with its code point; 0 when it is ill-formed or `bytes` is empty.
std::size_t decodeUtf8Sequence(std::string_view bytes, char32_t& codePoint);

// The code points of a UTF-8 text; an ill-formed byte reads as U+FFFD.
std::u32string codePointsFromUtf8(std::string_view bytes);
// Appends one code point (a surrogate or a value past U+10FFFF as U+FFFD).
void appendUtf8(char32_t codePoint, std::string& out);

}  // namespace glutwacht::text
