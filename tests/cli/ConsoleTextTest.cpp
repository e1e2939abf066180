// Window texts on a terminal, and typed script names against the list.
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string_view>

#include "cli/ConsoleText.h"
#include "cli/ScriptNames.h"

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

TEST(script_names, finds_an_entry_by_file_or_base_name) {
  const std::vector<std::string> entries{"Amida.cs", "amida2.cs", "Zama.CS", "Lugdunum.cs",
                                         "lugdunum.cs"};
  struct Case {
    std::string_view typed;
    std::optional<int> found;
  };
  constexpr std::array cases{
      Case{.typed = "Amida.cs", .found = 0},  Case{.typed = "Amida", .found = 0},
      Case{.typed = "AMIDA", .found = 0},      // one entry when case is ignored
      Case{.typed = "Zama", .found = 2},       // the extension as the folder spells it
      Case{.typed = "lugdunum", .found = 4},   // exact case wins
      Case{.typed = "LUGDUNUM", .found = {}},  // two entries when case is ignored
      Case{.typed = "Amida.c", .found = {}},  Case{.typed = "amida2.cs.cs", .found = {}},
      Case{.typed = "", .found = {}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(cli::findListedScript(entries, c.typed), c.found) << c.typed;
}

}  // namespace
}  // namespace glutwacht
