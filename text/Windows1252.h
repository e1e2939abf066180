// Windows-1252, the ANSI code page of western Windows systems, between bytes and UTF-16 text.
#pragma once

#include <string>
#include <string_view>

namespace glutwacht::text {

// Appends the character of every byte. Windows maps the five bytes the code
// page leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) to the C1 controls of the
// same number; so does this, which makes all 256 bytes readable and writable.
void appendDecodedWindows1252(std::string_view bytes, std::u16string& out);

// Appends the byte of every character; a character the code page cannot hold
// (a surrogate pair counts as one character) becomes "?".
void appendEncodedWindows1252(std::u16string_view text, std::string& out);

}  // namespace glutwacht::text
