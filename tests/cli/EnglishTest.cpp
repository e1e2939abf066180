// The command-line program in English: --language and the locale variables choose it, its help,
// refusals and reports are English, and its JSON keeps its codes while its texts follow.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "CliFixture.h"
#include "support/GermanWords.h"
#include "support/ScopedVariable.h"

namespace glutwacht {
namespace {

class english_command_line : public testing::CliTest {};

// German letters, and words only German texts have, left in an English output; the sample
// game's one German scenario name is the game's, and the folder of older originals is named on
// disk as the backup store is (CSSavePfad), whatever the language.
std::string germanLeftIn(std::string text) {
  for (const std::string_view name : {"Gallische Küste", "ältere Originale"}) {
    for (std::size_t at = text.find(name); at != std::string::npos; at = text.find(name)) {
      text.erase(at, name.size());
    }
  }
  return testing::germanLeftIn(text);
}

TEST_F(english_command_line, help_is_english_when_asked_for) {
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"--language", "en", "--help"},
        std::vector<std::string>{"--help", "--language=en"},
        std::vector<std::string>{"apply", "--help", "--language", "en"}}) {
    const testing::CliResult result = run(arguments);
    EXPECT_EQ(result.status, 0);
    EXPECT_NE(result.out.find("Usage: glutwacht-cli"), std::string::npos) << result.out;
    EXPECT_EQ(germanLeftIn(result.out), "") << result.out;
  }
  const testing::CliResult main = run({"--language", "en", "--help"});
  for (const char* expected :
       {"Options:", "Commands:", "--game-folder FOLDER", "Exit status", "--language de|en"}) {
    EXPECT_NE(main.out.find(expected), std::string::npos) << expected << " in\n" << main.out;
  }
}

#ifndef _WIN32
TEST_F(english_command_line, the_locale_variables_choose_the_language) {
  using testing::ScopedVariable;
  ScopedVariable all("LC_ALL", std::nullopt);
  ScopedVariable messages("LC_MESSAGES", std::nullopt);
  {
    ScopedVariable language("LANGUAGE", std::nullopt);
    ScopedVariable lang("LANG", "C");
    EXPECT_NE(run({"--help"}).out.find("Usage: glutwacht-cli"), std::string::npos);
  }
  {
    ScopedVariable language("LANGUAGE", "en_GB:de");
    EXPECT_NE(run({"--help"}).out.find("Usage: glutwacht-cli"), std::string::npos);
  }
  {
    ScopedVariable language("LANGUAGE", std::nullopt);
    ScopedVariable lang("LANG", "de_CH.UTF-8");
    EXPECT_NE(run({"--help"}).out.find("Aufruf: glutwacht-cli"), std::string::npos);
    // The option wins over the system.
    EXPECT_NE(run({"--help", "--language", "en"}).out.find("Usage: glutwacht-cli"),
              std::string::npos);
  }
}
#endif

TEST_F(english_command_line, refusals_are_english_and_an_unknown_language_is_refused) {
  const testing::CliResult wrong = run({"--language", "en", "apply", "--fire", "maybe", "--all"});
  EXPECT_EQ(wrong.status, 2);
  EXPECT_NE(wrong.err.find("--fire expects on or off, not \"maybe\"."), std::string::npos)
      << wrong.err;
  EXPECT_NE(wrong.err.find("Help: glutwacht-cli --help"), std::string::npos) << wrong.err;

  const testing::CliResult french = run({"--language", "fr", "status"});
  EXPECT_EQ(french.status, 2);
  EXPECT_NE(french.err.find("--language"), std::string::npos) << french.err;
}

TEST_F(english_command_line, reports_on_the_sample_game_in_english) {
  ASSERT_TRUE(copyDemoGame());
  const testing::CliResult status = runOnGame({"--language", "en", "status", "--verbose"});
  EXPECT_NE(status.out.find("editable"), std::string::npos) << status.out;
  EXPECT_NE(status.out.find("original backed up"), std::string::npos) << status.out;
  EXPECT_EQ(germanLeftIn(status.out + status.err), "") << status.out << status.err;

  const testing::CliResult apply =
      runOnGame({"--language", "en", "apply", "--fire", "off", "Alexandria"});
  EXPECT_EQ(apply.status, 0) << apply.err;
  EXPECT_NE(apply.out.find("Alexandria.cs: The changed file was written."), std::string::npos)
      << apply.out;
  EXPECT_EQ(germanLeftIn(apply.out + apply.err), "") << apply.out << apply.err;
}

// Every command and its help on the sample game in each state a script can be in (edited, reset
// by the game, newer than its original, broken), on a folder without the game, and with the
// player's slips: no German left anywhere.
TEST_F(english_command_line, every_command_and_state_is_english) {
  ASSERT_TRUE(copyDemoGame());
  ASSERT_EQ(runOnGame({"apply", "--fire", "off", "--god", "off", "Alexandria", "Carthago"}).status,
            0);
  // The game puts one edited script back and brings a newer copy of another.
  write(scenario("Alexandria.cs"), read(backup("Alexandria.cs")));
  write(scenario("Londinium.cs"), read(scenario("Londinium.cs")) + "// updated\r\n");
  write("profile.json", "{\"format\": \"another program\"}");
  std::filesystem::create_directories(root() / "no game" / "Data");
  const std::string noGame = path("no game");

  const std::vector<std::vector<std::string>> onGame{
      {"status"},
      {"status", "--verbose"},
      {"status", "--json"},
      {"reapply", "--dry-run"},
      {"restore", "Londinium"},
      {"restore", "Alexandria"},
      {"reapply"},
      {"settings", "export", path("exported.json")},
      {"settings", "import", path("profile.json")},
      {"settings", "import", path("missing.json")},
      {"apply", "--plague", "off", "--all"},
      {"apply", "--json", "--weather", "off", "Roma", "Tingis", "Amida"},
      {"restore", "--json", "--yes", "Roma", "Narona"},
      {"restore", "--yes", "--all"},
      {"preview", "Tingis", "-o", path("Tingis.png")},
      {"locate"},
      {"statsu"},
      {"status", "--verbos"},
      {"apply", "--fire", "Roma"},
      {"settings"},
  };
  const std::vector<std::vector<std::string>> anywhere{
      {"--help"},
      {"status", "--help"},
      {"apply", "--help"},
      {"restore", "--help"},
      {"reapply", "--help"},
      {"settings", "--help"},
      {"settings", "export", "--help"},
      {"settings", "import", "--help"},
      {"preview", "--help"},
      {"locate", "--help"},
      {"--game-folder", noGame, "status"},
      {"--game-folder", noGame, "apply", "--fire", "off", "--all"},
      {"--game-folder", noGame, "locate"},
      {"--game-folder", "", "status"},
  };
  // The questions are asked and answered No.
  inputIsTerminal = true;
  input = "n\n";
  std::string said;
  for (std::vector<std::string> arguments : onGame) {
    arguments.insert(arguments.begin(), {"--language", "en"});
    const testing::CliResult result = runOnGame(arguments);
    said += result.out + result.err;
    EXPECT_EQ(germanLeftIn(result.out + result.err), "") << arguments[2] << ":\n"
                                                         << result.out << result.err;
  }
  for (std::vector<std::string> arguments : anywhere) {
    arguments.insert(arguments.begin(), {"--language", "en"});
    const testing::CliResult result = run(arguments);
    said += result.out + result.err;
    EXPECT_EQ(germanLeftIn(result.out + result.err), "") << result.out << result.err;
  }
  // The states and answers were there to be said.
  for (const char* expected :
       {"reset: no fire, gods", "new original", "would be set:", "older original anyway? [y/N]",
        "Really replace the selected file with its original? [y/N]", "In all:",
        "holds no settings of Glutwacht", "Did you mean status?", "Did you mean --verbose?",
        "Write it like this: --fire=off", "What next:", "reapply [OPTIONS]"}) {
    EXPECT_NE(said.find(expected), std::string::npos) << expected;
  }
}

TEST_F(english_command_line, json_keeps_its_codes_and_gives_texts_in_english) {
  ASSERT_TRUE(copyDemoGame());
  const testing::CliResult json = runOnGame({"--language", "en", "status", "--json"});
  // Caesarea lacks its scenario file in the sample game.
  EXPECT_NE(json.out.find("\"code\": \"scenario-file-missing\""), std::string::npos) << json.out;
  EXPECT_NE(json.out.find("The scenario file (Caesarea.scn) was not found."), std::string::npos)
      << json.out;
  EXPECT_NE(json.out.find("\"kindId\""), std::string::npos) << json.out;
  EXPECT_EQ(germanLeftIn(json.out), "") << json.out;
}

}  // namespace
}  // namespace glutwacht
