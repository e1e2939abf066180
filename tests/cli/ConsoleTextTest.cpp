// Window texts and names on a terminal.
#include <gtest/gtest.h>

#include <array>
#include <string_view>

#include "cli/ConsoleText.h"

namespace glutwacht {
namespace {

TEST(console_text, keeps_plain_line_breaks_and_drops_frames_and_empty_lines) {
  struct Case {
    std::string_view window;
    std::string_view console;
  };
  constexpr std::array cases{
      Case{.window = "\r\nDie Datei wurde geschrieben!\r\n",
           .console = "Die Datei wurde geschrieben!"},
      Case{.window = "Zeile 1 \r\n\nZeile 2\r\n\r\n", .console = "Zeile 1\nZeile 2"},
      Case{.window = "A\rB\nC\r\nD", .console = "A\nB\nC\nD"},
      Case{.window = "  eingerückt", .console = "  eingerückt"},
      Case{.window = "\r\n\r\n", .console = ""},
  };
  for (const Case& c : cases) EXPECT_EQ(cli::consoleText(c.window), c.console) << c.window;
}

TEST(console_text, shows_control_characters_so_that_a_name_stays_on_one_line) {
  EXPECT_EQ(cli::printable("Zwei\nZeilen\r.cs"), "Zwei\\x0AZeilen\\x0D.cs");
  EXPECT_EQ(cli::printable("\x1B[31mRot\x7F"), "\\x1B[31mRot\\x7F");
  EXPECT_EQ(cli::printable("Gallische K\xC3\xBCste.cs"), "Gallische K\xC3\xBCste.cs");
}

}  // namespace
}  // namespace glutwacht
