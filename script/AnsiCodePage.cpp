// Chooses the code page that stands in for the system's ANSI code page.
#include "script/AnsiCodePage.h"

#include "script/Windows1252.h"

namespace glutwacht {

// The game's scripts come from western Windows systems, whose ANSI code page is
// Windows-1252; systems without an ANSI code page use it too. A Windows build
// that reads the system's own code page replaces these two functions.

void appendDecodedAnsi(std::string_view bytes, std::u16string& out) {
  appendDecodedWindows1252(bytes, out);
}

void appendEncodedAnsi(std::u16string_view text, std::string& out) {
  appendEncodedWindows1252(text, out);
}

}  // namespace glutwacht
