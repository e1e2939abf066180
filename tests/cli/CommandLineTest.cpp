// The command line: German help, usage errors, and a game that is not there.
#include <gtest/gtest.h>

#include <array>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "CliFixture.h"
#include "cli/ConsoleText.h"
#include "service/Problem.h"
#include "service/Version.h"

namespace glutwacht {
namespace {

// Checks what the program does before it works on a script: help, version, usage errors and the
// search for a game. Most tests pass raw arguments to run instead of runOnGame, because the
// presence or absence of --game-folder is part of what they examine. Status 2 stands for wrong
// usage and 3 for a game that was not found. Where a usage error must leave the game alone,
// registryEntry points to a real sandbox game, so a command that slipped through would leave
// traces there.
class command_line : public testing::CliTest {};

// Looks for the German headings and also for the absence of English ones, since a single
// untranslated default of the argument parser would otherwise go unnoticed. The help of a command
// is produced separately from the main help, so apply is looked at as well.
TEST_F(command_line, help_is_german) {
  const testing::CliResult main = run({"--help"});
  EXPECT_EQ(main.status, 0);
  for (const char* expected : {"Aufruf: glutwacht-cli [OPTIONEN] BEFEHL", "Optionen:", "Befehle:",
                               "--game-folder ORDNER", "--demo", "restore", "Rückgabewert"}) {
    EXPECT_NE(main.out.find(expected), std::string::npos) << expected << " in\n" << main.out;
  }
  for (const char* english : {"Usage", "OPTIONS", "Subcommands", "Print this help"}) {
    EXPECT_EQ(main.out.find(english), std::string::npos) << english << " in\n" << main.out;
  }

  const testing::CliResult apply = run({"apply", "--help"});
  EXPECT_EQ(apply.status, 0);
  EXPECT_NE(apply.out.find("--fire on|off"), std::string::npos) << apply.out;
  EXPECT_NE(apply.out.find("Argumente:"), std::string::npos) << apply.out;
}

// The words of a text in order: what wrapping may never change.
std::vector<std::string> wordsOf(const std::string& text) {
  // Extraction splits at any white space, so line breaks and indentation make no difference: "a
  // b\nc" gives a, b, c. A word cut in two by wrapping would show up as an additional entry.
  std::istringstream stream(text);
  std::vector<std::string> words;
  for (std::string word; stream >> word;) words.push_back(word);
  return words;
}

// For the main help and five commands, the output at three widths is compared with a reference at
// 1000 columns. The line length check catches missing wrapping; the word comparison catches text
// that was lost, split or moved.
TEST_F(command_line, help_fits_the_terminal_and_breaks_no_word) {
  struct Case {
    // Assigned to outputColumns before the run.
    int terminalColumns;  // 0: not a terminal
    // The widest line accepted; without a terminal the help is laid out for 80 columns.
    std::size_t width;
  };
  constexpr std::array cases{Case{.terminalColumns = 0, .width = 80},
                             Case{.terminalColumns = 60, .width = 60},
                             Case{.terminalColumns = 132, .width = 132}};
  constexpr std::array<std::string_view, 6> commands{"",        "status",  "apply",
                                                     "restore", "preview", "locate"};
  for (const std::string_view command : commands) {
    std::vector<std::string> arguments;
    // The empty entry stands for the main help and must not be passed on as an argument.
    if (!command.empty()) arguments.emplace_back(command);
    arguments.emplace_back("--help");
    // Wide enough to serve as the unwrapped text. The loop below overwrites it, so it is set anew
    // for each command.
    outputColumns = 1000;
    const std::vector<std::string> unwrapped = wordsOf(run(arguments).out);
    for (const Case& c : cases) {
      outputColumns = c.terminalColumns;
      const testing::CliResult help = run(arguments);
      EXPECT_EQ(help.status, 0);
      std::istringstream lines(help.out);
      for (std::string line; std::getline(lines, line);) {
        // Measured in columns and not with size(), which would count an umlaut in UTF-8 as two.
        EXPECT_LE(cli::textColumns(line), c.width) << command << ": " << line;
      }
      // The reference comes from the same command, so the wording may change without touching this
      // test.
      EXPECT_EQ(wordsOf(help.out), unwrapped) << command << " at " << c.width << ":\n" << help.out;
    }
  }
}

// The parser takes the next word as the value, so in "--fire Roma" the script name is read as the
// switch's setting. The message has to name that word and show the joined form, and the script
// must stay as it was.
TEST_F(command_line, a_switch_without_its_value_says_which_values_it_takes) {
  addScenario("Roma", testing::joinLines(testing::editableScriptLines()));
  const std::string script = read(scenario("Roma.cs"));
  const testing::CliResult result = runOnGame({"apply", "--fire", "Roma"});
  EXPECT_EQ(result.status, 2);
  EXPECT_NE(result.err.find("--fire erwartet on oder off, nicht \"Roma\"."), std::string::npos)
      << result.err;
  EXPECT_NE(result.err.find("--fire=off"), std::string::npos) << result.err;
  EXPECT_EQ(read(scenario("Roma.cs")), script);
}

// No game is set up here, yet the status is 2 and not 3, so the arguments are judged before a game
// is looked for.
TEST_F(command_line, a_mistyped_option_or_command_gets_the_closest_name) {
  struct Case {
    // Shorter command lines leave the rest of the array empty; the loop below drops those entries.
    std::array<std::string_view, 3> arguments;
    std::string_view suggested;  // empty: nothing is close
  };
  // The misspellings cover swapped, missing and wrong letters in options as well as in a command
  // name. For "--wether=off" the suggestion has to keep the value, giving "--weather=off". The
  // last two have no close name and must get no suggestion.
  constexpr std::array cases{
      Case{.arguments = {"status", "--jsno"}, .suggested = "Meinten Sie --json?"},
      Case{.arguments = {"status", "--verbos"}, .suggested = "Meinten Sie --verbose?"},
      Case{.arguments = {"apply", "--wether=off", "--all"},
           .suggested = "Meinten Sie --weather=off?"},
      Case{.arguments = {"--game-foldr", "x", "status"}, .suggested = "Meinten Sie --game-folder?"},
      Case{.arguments = {"stauts"}, .suggested = "Meinten Sie status?"},
      Case{.arguments = {"restore", "--yse", "--all"}, .suggested = "Meinten Sie --yes?"},
      Case{.arguments = {"status", "--colour"}, .suggested = ""},
      Case{.arguments = {"verify"}, .suggested = ""},
  };
  for (const Case& c : cases) {
    std::vector<std::string> arguments;
    for (const std::string_view argument : c.arguments) {
      if (!argument.empty()) arguments.emplace_back(argument);
    }
    const testing::CliResult result = run(arguments);
    EXPECT_EQ(result.status, 2) << c.arguments[0] << " " << c.arguments[1];
    // Needs its own branch: searching for an empty text succeeds in any message and would prove
    // nothing.
    if (c.suggested.empty()) {
      EXPECT_EQ(result.err.find("Meinten Sie"), std::string::npos) << result.err;
    } else {
      EXPECT_NE(result.err.find(c.suggested), std::string::npos) << result.err;
    }
  }
}

TEST_F(command_line, version_is_the_project_one) {
  const testing::CliResult result = run({"--version"});
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.out, "glutwacht-cli " + std::string(kVersion) + "\n");
  // Position 0 means that the version begins with this text, not merely that it contains it.
  EXPECT_EQ(std::string(kVersion).find("2.3"), 0u) << "the window's title says 2.3";
}

// The cases run from a missing command to options that exclude each other. Each must name its
// problem, point to the help and leave standard output empty, so that a caller reading the output
// gets no half result.
TEST_F(command_line, wrong_usage_ends_with_status_two_before_touching_the_game) {
  struct Case {
    // Unfilled places are empty and are left out when the argument list is built.
    std::array<std::string_view, 5> arguments;
    std::string_view expected;  // part of the message
  };
  constexpr std::array cases{
      Case{.arguments = {}, .expected = "Bitte einen Befehl angeben"},
      Case{.arguments = {"verify"}, .expected = "Unbekannter Befehl: verify"},
      Case{.arguments = {"status", "--colour"}, .expected = "--colour"},
      Case{.arguments = {"apply"}, .expected = "Skripte nennen oder --all"},
      Case{.arguments = {"apply", "--all", "Amida"}, .expected = "nicht beides"},
      Case{.arguments = {"apply", "--fire=aus", "Amida"},
           .expected = "--fire erwartet on oder off"},
      Case{.arguments = {"apply", "Amida", "--weather"}, .expected = "--weather"},
      Case{.arguments = {"restore", "--yes"}, .expected = "Skripte nennen oder --all"},
      Case{.arguments = {"preview", "Amida"}, .expected = "Pflichtangabe fehlt: --output"},
      Case{.arguments = {"preview", "Amida", "-o", "map.bmp"}, .expected = ".png oder .ppm"},
      Case{.arguments = {"--demo", "--game-folder", "Spiel", "status"},
           .expected = "schließen einander aus"},
  };
  // The registry finds a game, so that a command that ran would prepare its backup store.
  addScenario("Amida", testing::joinLines(testing::editableScriptLines()));
  // Without this entry the last check would pass for the wrong reason, as no command could find a
  // game to touch.
  registryEntry = gameFolder;
  for (const Case& c : cases) {
    std::vector<std::string> arguments;
    for (const std::string_view argument : c.arguments) {
      if (!argument.empty()) arguments.emplace_back(argument);
    }
    const testing::CliResult result = run(arguments);
    EXPECT_EQ(result.status, 2) << c.expected;
    EXPECT_NE(result.err.find(c.expected), std::string::npos) << c.expected << " in\n"
                                                              << result.err;
    EXPECT_NE(result.err.find("glutwacht-cli --help"), std::string::npos) << result.err;
    EXPECT_EQ(result.out, "") << c.expected;
  }
  // Checked once after the loop, since a store made by any of the cases would still be there.
  EXPECT_FALSE(exists("Caesar IV/Data/CSSavePfad"));
}

// A script's `--game-folder "$DIR"` with DIR unset must not find and edit the player's real game.
TEST_F(command_line, a_blank_game_folder_is_wrong_usage_and_nothing_is_searched) {
  addScenario("Amida", testing::joinLines(testing::editableScriptLines()));
  registryEntry = gameFolder;
  // Kept as full lists, because here a blank value is the point and must reach the program; the
  // other tests filter empty arguments out. An empty text, spaces and a tab all count as blank.
  // Reading commands are included, and so is --demo, which does not excuse the blank folder.
  const std::vector<std::vector<std::string>> lines{
      {"--game-folder", "", "apply", "--fire=off", "--all"},
      {"--game-folder", "  ", "restore", "--all", "--yes"},
      {"--game-folder", "\t", "status"},
      {"--demo", "--game-folder", "", "status"},
      {"--game-folder", "", "locate"},
  };
  for (const std::vector<std::string>& arguments : lines) {
    const testing::CliResult result = run(arguments);
    EXPECT_EQ(result.status, 2) << arguments[0];
    EXPECT_NE(result.err.find("--game-folder"), std::string::npos) << result.err;
    EXPECT_NE(result.err.find("glutwacht-cli --help"), std::string::npos) << result.err;
    EXPECT_EQ(result.out, "");
  }
  // "=" with nothing after it: CLI11 takes the next word as the folder, and the rest is wrong.
  EXPECT_EQ(run({"--game-folder=", "apply", "--fire=off", "--all"}).status, 2);
  // The registry entry leads to an editable script, so a fallback to it would have created the
  // store.
  EXPECT_FALSE(exists("Caesar IV/Data/CSSavePfad"));
  EXPECT_FALSE(exists("Caesar IV/Data/Glutwacht.lock"));
}

// Scripts that call the program must tell "no game here" from success.
TEST_F(command_line, a_missing_game_ends_with_the_window_message_and_a_status_of_its_own) {
  struct Case {
    std::array<std::string_view, 4> arguments;
  };
  constexpr std::array commands{
      Case{{"status"}},
      Case{{"apply", "--all"}},
      Case{{"restore", "--all", "--yes"}},
      Case{{"preview", "Amida", "-o", "map.png"}},
  };
  const std::string registryMessage = cli::consoleText(problems::registryEntryMissing().text);
  // Pins the wording itself. The comparisons further down use the same source as the program and
  // would not notice a changed text.
  EXPECT_EQ(registryMessage,
            "Es konnte kein gültiger Registryeintrag des Spiels\n<Caesar IV> gefunden werden!");
#ifdef _WIN32
  const std::string notFound = registryMessage;
#else
  // Linux has no registry to speak of.
  const std::string notFound = "Caesar IV wurde nicht gefunden.";
#endif
  // The message for a folder that was named but holds no scenarios.
  const std::string folderMessage = cli::consoleText(problems::scenarioFolderMissing().text);
  for (const Case& c : commands) {
    std::vector<std::string> arguments;
    for (const std::string_view argument : c.arguments) {
      if (!argument.empty()) arguments.emplace_back(argument);
    }
    // With neither an option nor a registry entry, the search in run() has no candidates.
    registryEntry.clear();
    const testing::CliResult noRegistry = run(arguments);
    EXPECT_EQ(noRegistry.status, 3) << c.arguments[0];
    EXPECT_TRUE(noRegistry.err.starts_with(notFound + "\nGesucht wurde")) << noRegistry.err;

    // "Leer" is not created anywhere in this test. The option is put before the command, as
    // runOnGame does it.
    std::vector<std::string> withFolder{"--game-folder", path("Leer")};
    withFolder.insert(withFolder.end(), arguments.begin(), arguments.end());
    const testing::CliResult noScenarios = run(withFolder);
    EXPECT_EQ(noScenarios.status, 3) << c.arguments[0];
    EXPECT_TRUE(noScenarios.err.starts_with(folderMessage + "\n")) << noScenarios.err;
    for (const testing::CliResult* result : {&noRegistry, &noScenarios}) {
      // How to go on: name the folder, or see every place searched.
      EXPECT_NE(result->err.find("glutwacht-cli --game-folder ORDNER"), std::string::npos)
          << result->err;
      EXPECT_NE(result->err.find("glutwacht-cli locate"), std::string::npos) << result->err;
    }
    // Looking for a game must not create the folder that was named.
    EXPECT_FALSE(exists("Leer")) << c.arguments[0];
  }
}

// Where the game was looked for, each place with what was found there.
TEST_F(command_line, a_missing_game_names_the_places_searched) {
  // The entry is present but leads nowhere, unlike the cleared entry in the test before. It
  // therefore becomes a numbered candidate, and the message must list it with its path.
  registryEntry = path("Leer");
  const testing::CliResult result = run({"status"});
  EXPECT_EQ(result.status, 3);
  EXPECT_NE(result.err.find("1. Registryeintrag: " + path("Leer")), std::string::npos)
      << result.err;
}

// Uses run with the registry entry as the one candidate; status 0 and the listed script show that
// it was accepted.
TEST_F(command_line, without_game_folder_the_registry_entry_is_used) {
  addScenario("Amida", testing::joinLines(testing::editableScriptLines()));
  registryEntry = gameFolder;
  const testing::CliResult result = run({"status"});
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_TRUE(result.out.starts_with("Amida.cs  ")) << result.out;
}

}  // namespace
}  // namespace glutwacht
