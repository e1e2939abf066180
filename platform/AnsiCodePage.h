// The system's ANSI code page, in which scripts without a byte-order mark are read and written.
#pragma once

#include <string>
#include <string_view>

namespace glutwacht::platform {

// Every byte string decodes and encodes back to itself; characters the code
// page cannot hold encode to "?".
void appendDecodedAnsi(std::string_view bytes, std::u16string& out);
void appendEncodedAnsi(std::u16string_view text, std::string& out);

}  // namespace glutwacht::platform
