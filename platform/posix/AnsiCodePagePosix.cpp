// Systems without an ANSI code page read and write scripts without a mark as Windows-1252.
#include "platform/AnsiCodePage.h"
#include "text/Windows1252.h"

namespace glutwacht::platform {

// The game's scripts come from western Windows systems, whose ANSI code page is
// Windows-1252.

void appendDecodedAnsi(std::string_view bytes, std::u16string& out) {
  text::appendDecodedWindows1252(bytes, out);
}

void appendEncodedAnsi(std::u16string_view text, std::string& out) {
  text::appendEncodedWindows1252(text, out);
}

}  // namespace glutwacht::platform
