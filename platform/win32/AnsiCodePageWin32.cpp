// Scripts without a mark in the system's ANSI code page, through tables built from Windows' own
// conversions.
#include "platform/AnsiCodePage.h"
#include "platform/win32/CodePageTable.h"
#include "text/Windows1252.h"

namespace glutwacht::platform {

// A Windows whose ANSI code page is UTF-8 has no table of one or two bytes; it
// reads scripts without a mark as Windows-1252, the code page of the western
// systems the game's scripts come from.

void appendDecodedAnsi(std::string_view bytes, std::u16string& out) {
  if (const auto* table = CodePageTable::systemAnsi()) {
    table->appendDecoded(bytes, out);
  } else {
    text::appendDecodedWindows1252(bytes, out);
  }
}

void appendEncodedAnsi(std::u16string_view text, std::string& out) {
  if (const auto* table = CodePageTable::systemAnsi()) {
    table->appendEncoded(text, out);
  } else {
    text::appendEncodedWindows1252(text, out);
  }
}

}  // namespace glutwacht::platform
