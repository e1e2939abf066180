// Chooses the code page that stands in for the system's ANSI code page.
#include "script/AnsiCodePage.h"

#include "script/Windows1252.h"

#ifdef _WIN32
#include "platform/win32/CodePageTable.h"
#endif

namespace glutwacht {

// Windows reads and writes scripts without a byte-order mark in the system's
// ANSI code page, through tables built from the system's own conversions. The
// game's scripts come from western Windows systems, whose ANSI code page is
// Windows-1252; systems without an ANSI code page use it, and so does a Windows
// whose ANSI code page is UTF-8, for which no table of one or two bytes exists.

void appendDecodedAnsi(std::string_view bytes, std::u16string& out) {
#ifdef _WIN32
  if (const auto* table = platform::CodePageTable::systemAnsi()) {
    table->appendDecoded(bytes, out);
    return;
  }
#endif
  appendDecodedWindows1252(bytes, out);
}

void appendEncodedAnsi(std::u16string_view text, std::string& out) {
#ifdef _WIN32
  if (const auto* table = platform::CodePageTable::systemAnsi()) {
    table->appendEncoded(text, out);
    return;
  }
#endif
  appendEncodedWindows1252(text, out);
}

}  // namespace glutwacht
