// The window program's command line: --game-folder, --demo, --screenshot, and what it refuses.
#include <gtest/gtest.h>

#include <vector>

#include "wingui/Program.h"

namespace glutwacht {
namespace {

struct OptionCase {
  std::vector<std::wstring> arguments;
  bool demo;
  std::string gameFolder;
  std::wstring screenshot;
  bool refused;
};

TEST(program_options, each_option_in_both_spellings_and_the_refusals) {
  const OptionCase cases[] = {
      {{}, false, "", L"", false},
      {{L"--demo"}, true, "", L"", false},
      {{L"--game-folder", L"C:\\Spiele\\Caesar IV K\u00fcste"},
       false,
       "C:\\Spiele\\Caesar IV K\xC3\xBCste",
       L"",
       false},
      {{L"--game-folder=D:\\C4"}, false, "D:\\C4", L"", false},
      {{L"--demo", L"--screenshot", L"bild.png"}, true, "", L"bild.png", false},
      {{L"--screenshot=x.png"}, false, "", L"x.png", false},
      {{L"--game-folder"}, false, "", L"", true},
      {{L"--fenster"}, false, "", L"", true},
      {{L"Amida.cs"}, false, "", L"", true},
  };
  for (const OptionCase& c : cases) {
    const win::ProgramOptions options = win::parseOptions(c.arguments);
    const std::string name = c.arguments.empty() ? "(none)" : std::to_string(c.arguments.size());
    EXPECT_EQ(options.demo, c.demo) << name;
    EXPECT_EQ(options.gameFolder, c.gameFolder) << name;
    EXPECT_EQ(options.screenshot, c.screenshot) << name;
    EXPECT_EQ(!options.error.empty(), c.refused) << name << ": " << options.error;
  }
}

}  // namespace
}  // namespace glutwacht
