// The window program's command line: each option in both spellings, the help, and the refusals.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/WindowOptions.h"
#include "text/Catalog.h"

namespace glutwacht {
namespace {

struct OptionCase {
  std::vector<std::string> arguments;
  bool demo = false;
  std::string gameFolder;
  std::string screenshot;
};

TEST(window_options, each_option_in_both_spellings) {
  const OptionCase cases[] = {
      {{}, false, "", ""},
      {{"--demo"}, true, "", ""},
      {{"--game-folder", "C:\\Spiele\\Caesar IV Küste"}, false, "C:\\Spiele\\Caesar IV Küste", ""},
      {{"--game-folder=D:\\C4"}, false, "D:\\C4", ""},
      {{"--demo", "--screenshot", "bild.png"}, true, "", "bild.png"},
      {{"--screenshot=x.png", "--game-folder", "/spiele/c4"}, false, "/spiele/c4", "x.png"},
  };
  for (const OptionCase& c : cases) {
    const ParsedWindowOptions parsed = parseWindowOptions(c.arguments);
    ASSERT_TRUE(parsed.options) << parsed.error;
    EXPECT_EQ(parsed.options->demo, c.demo);
    EXPECT_EQ(parsed.options->gameFolder, c.gameFolder);
    EXPECT_EQ(parsed.options->screenshot, c.screenshot);
  }
}

TEST(window_options, a_wrong_command_line_is_refused_in_german) {
  struct Refusal {
    std::vector<std::string> arguments;
    std::string said;
  };
  const Refusal refusals[] = {
      {{"--fenster"}, "Unbekannte Option \"fenster\"."},
      {{"-x", "--y"}, "Unbekannte Optionen: x, y."},
      {{"--game-folder"}, "Nach \"--game-folder\" fehlt ein Wert."},
      {{"--demo=ja"}, "\"--demo\" nimmt keinen Wert."},
      {{"Roma"}, "Unerwartete Angabe: \"Roma\"."},
  };
  for (const Refusal& refusal : refusals) {
    const ParsedWindowOptions parsed = parseWindowOptions(refusal.arguments);
    EXPECT_FALSE(parsed.options) << refusal.said;
    EXPECT_EQ(parsed.exitStatus, 2);
    EXPECT_EQ(parsed.error, refusal.said + "\nHilfe: glutwacht --help\n");
  }
}

// A launcher's `--game-folder "$DIR"` with DIR unset names no game: the run refuses it
// rather than search for the player's real game.
TEST(window_options, a_blank_game_folder_or_one_beside_demo_is_refused) {
  struct Refusal {
    std::vector<std::string> arguments;
    std::string said;
  };
  const std::string blank = "--game-folder nennt keinen Ordner: der Wert ist leer.";
  const std::string both = "--demo und --game-folder schließen einander aus.";
  const Refusal refusals[] = {
      {{"--game-folder", ""}, blank},
      {{"--game-folder", " \t"}, blank},
      {{"--demo", "--game-folder", ""}, blank},
      {{"--game-folder", "/c4", "--demo"}, both},
  };
  for (const Refusal& refusal : refusals) {
    const ParsedWindowOptions parsed = parseWindowOptions(refusal.arguments);
    ASSERT_TRUE(parsed.options) << parsed.error;
    EXPECT_EQ(parsed.options->refusal, refusal.said) << refusal.arguments[0];
  }
  EXPECT_EQ(parseWindowOptions({"--game-folder", " /c4"}).options->refusal, "");
  // Refused by the parser itself, as a missing value.
  EXPECT_EQ(parseWindowOptions({"--game-folder="}).exitStatus, 2);
}

TEST(window_options, help_is_german_and_fits_a_terminal) {
  for (const char* asked : {"--help", "-h"}) {
    const ParsedWindowOptions parsed = parseWindowOptions({asked});
    EXPECT_FALSE(parsed.options);
    EXPECT_EQ(parsed.exitStatus, 0);
    EXPECT_TRUE(parsed.output.starts_with("Aufruf: glutwacht [Optionen]\n")) << parsed.output;
    for (const char* line :
         {"\nOptionen:\n", "  -h, --help   ", "  -v, --version   ", "  --demo   ",
          "  --game-folder <ORDNER>  ", "  --screenshot <DATEI> "}) {
      EXPECT_NE(parsed.output.find(line), std::string::npos) << line;
    }
    int letters = 0;
    for (const char byte : parsed.output) {
      if (byte == '\n') {
        EXPECT_LE(letters, 80) << parsed.output;
        letters = 0;
      } else if ((static_cast<unsigned char>(byte) & 0xC0) != 0x80) {
        ++letters;
      }
    }
  }
  EXPECT_TRUE(asksForHelpOrVersion({"-platform", "offscreen", "--version"}));
  EXPECT_FALSE(asksForHelpOrVersion({"--demo"}));
  EXPECT_EQ(parseWindowOptions({"-v"}).output.rfind("glutwacht ", 0), 0u);
}

}  // namespace
}  // namespace glutwacht

namespace glutwacht {
namespace {

class window_options_language : public ::testing::Test {
 protected:
  ~window_options_language() override { setLanguage(Language::German); }
};

TEST_F(window_options_language, language_sets_the_window_s_language_and_its_help) {
  ParsedWindowOptions parsed = parseWindowOptions({"--language", "en", "--demo"});
  ASSERT_TRUE(parsed.options);
  EXPECT_EQ(parsed.options->language, "en");
  EXPECT_EQ(currentLanguage(), Language::English);

  parsed = parseWindowOptions({"--help", "--language=en"});
  EXPECT_TRUE(parsed.output.starts_with("Usage: glutwacht [options]\n")) << parsed.output;
  for (const char* line :
       {"\nOptions:\n", "  --game-folder <FOLDER>  ", "  --language <de|en>  "}) {
    EXPECT_NE(parsed.output.find(line), std::string::npos) << line << parsed.output;
  }
  for (const char* german : {"ä", "ö", "ü", "ß", "Aufruf", "Optionen", " und ", " der "}) {
    EXPECT_EQ(parsed.output.find(german), std::string::npos) << german << parsed.output;
  }

  parsed = parseWindowOptions({"--language", "en", "--frobnicate"});
  EXPECT_EQ(parsed.exitStatus, 2);
  EXPECT_EQ(parsed.error, "Unknown option \"frobnicate\".\nHelp: glutwacht --help\n");

  // Without the option the system's language counts: German in the tests.
  parsed = parseWindowOptions({"--demo"});
  EXPECT_EQ(currentLanguage(), Language::German);
  parsed = parseWindowOptions({"--language", "fr"});
  EXPECT_EQ(parsed.exitStatus, 2);
  EXPECT_NE(parsed.error.find("--language"), std::string::npos) << parsed.error;
}

}  // namespace
}  // namespace glutwacht
