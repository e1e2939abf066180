// The names of a game's folders and of a scenario's files.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "platform/FileSystem.h"
#include "service/GameFolders.h"
#include "service/GameSession.h"
#include "support/Sandbox.h"
#include "text/AsciiCase.h"

namespace glutwacht {
namespace {

constexpr char kSeparator = platform::kPathSeparator;

// A separator goes in only once the path has text, so the first part gets none in front. With
// folder set, one more is put at the end: {"a", "b"} gives a/b for a file and a/b/ for a folder
// where the separator is a slash.
std::string joined(std::initializer_list<std::string_view> parts, bool folder) {
  std::string path;
  for (const std::string_view part : parts) {
    if (!path.empty()) path += kSeparator;
    path += part;
  }
  return folder ? path + kSeparator : path;
}

TEST(game_folders, name_every_folder_and_companion_file) {
  const std::string game = joined({"", "Spiele", "Caesar IV"}, false);
  // The same folder is given once bare and once with a separator at its end. Both must lead to
  // identical names, or the paths built by appending to game() would come out with a doubled or a
  // missing separator.
  for (const std::string& given : {game, game + kSeparator}) {
    const GameFolders folders(given);
    EXPECT_EQ(folders.game(), game + kSeparator) << "one separator, however it was given";
    EXPECT_EQ(folders.scenarios(), joined({game, "Data", "Scenarios"}, true));
    EXPECT_EQ(folders.backupStore(), joined({game, "Data", "CSSavePfad"}, true));
    EXPECT_EQ(folders.scenariosFolderPath(), joined({game, "Data", "Scenarios"}, false));
    EXPECT_EQ(folders.backupStoreFolderPath(), joined({game, "Data", "CSSavePfad"}, false));
    EXPECT_EQ(folders.script("Amida.cs"), folders.scenarios() + "Amida.cs");
    EXPECT_EQ(folders.pristineCopy("Amida.cs"), folders.backupStore() + "Amida.cs");
    EXPECT_EQ(folders.scenarioFile("Amida.cs"), folders.scenarios() + "Amida.scn");
    EXPECT_EQ(folders.mapPicture("Amida.cs"), folders.scenarios() + "Amida_Color.dds");
  }
}

TEST(game_folders, base_name_drops_three_characters_not_bytes) {
  EXPECT_EQ(scenarioBaseName("Amida.cs"), "Amida");
  // In UTF-8 the ü takes two bytes, \xC3\xBC. It stands before the part that is dropped, so both
  // bytes must come through whole.
  EXPECT_EQ(scenarioBaseName("Gallische K\xC3\xBCste.cs"), "Gallische K\xC3\xBCste");
  // The last three characters go whatever they are; an umlaut is one of them.
  EXPECT_EQ(scenarioBaseName("Ro\xC3\xA4.CS"), "Ro\xC3\xA4");
  // The last three characters here are ä, x and y, which are four bytes. Dropping three bytes
  // would leave "Ab\xC3", half a character at the end, where dropping three characters leaves
  // "Ab".
  EXPECT_EQ(scenarioBaseName("Ab\xC3\xA4xy"), "Ab");
  EXPECT_EQ(scenarioBaseName(".cs"), "");
  // A name with fewer than three characters gives an empty base name. Counting back from the end
  // has to stop at the start of the text.
  EXPECT_EQ(scenarioBaseName("cs"), "");
  EXPECT_EQ(mapPictureFileName("Roma.cs"), "Roma_Color.dds");
  EXPECT_EQ(scenarioFileName("Colonia Agrippina.cs"), "Colonia Agrippina.scn");
}

class locate_game : public testing::Sandbox {};

TEST_F(locate_game, tells_a_missing_entry_from_a_missing_scenario_folder) {
  const LocatedGame none = locateGame("");
  EXPECT_FALSE(none.folders);
  EXPECT_EQ(none.problem->code, ProblemCode::RegistryEntryMissing);
  EXPECT_EQ(none.problem->text,
            "Es konnte kein gültiger Registryeintrag des Spiels \r\n\n<Caesar IV> gefunden "
            "werden!\r\n\r\n");

  // This makes the game's Data folder and its backup store but no Scenarios folder. The second
  // problem must therefore come from the scenario folder alone, as a store without scripts to go
  // with it does not make a game.
  write("Caesar IV/Data/CSSavePfad/Amida.cs", "pristine");
  const LocatedGame empty = locateGame(path("Caesar IV"));
  EXPECT_FALSE(empty.folders);
  EXPECT_EQ(empty.problem->text, "Es konnten kein Scenarioverzeichnis gefunden werden!\r\n");

  write("Caesar IV/Data/Scenarios/Amida.cs", "script");
  const LocatedGame found = locateGame(path("Caesar IV"));
  ASSERT_TRUE(found.folders);
  EXPECT_FALSE(found.problem);
  EXPECT_EQ(found.folders->game(), path("Caesar IV") + kSeparator);
}

// A game copied from Windows keeps the letter case it had, where Windows found
// its folders in any; a backup store that is not there yet gets its own name.
TEST_F(locate_game, finds_the_folders_in_whatever_letter_case_they_have) {
  struct Case {
    const char* data;
    const char* scenarios;
    const char* store;  // nullptr: none yet
  };
  constexpr std::array kCases{
      Case{.data = "data", .scenarios = "scenarios", .store = nullptr},
      Case{.data = "DATA", .scenarios = "SCENARIOS", .store = "cssavepfad"},
      Case{.data = "Data", .scenarios = "Scenarios", .store = "CSSAVEPFAD"},
  };
  int game = 0;
  for (const Case& c : kCases) {
    // Each case gets a game folder of its own, "Spiel 1" to "Spiel 3". In one shared folder,
    // "data" and "DATA" would be the same entry on a file system that ignores letter case and two
    // entries on one that does not.
    const std::string folder = "Spiel " + std::to_string(++game);
    write(folder + "/" + c.data + "/" + c.scenarios + "/Amida.cs", "script");
    if (c.store != nullptr) write(folder + "/" + c.data + "/" + c.store + "/Amida.cs", "pristine");

    const LocatedGame found = locateGame(path(folder));
    ASSERT_TRUE(found.folders) << c.data << "/" << c.scenarios;
    const std::string data = path(folder) + kSeparator + c.data;
    const auto expectNames = [](const std::string& named, const std::string& expected) {
#ifdef _WIN32
      // Windows finds the folder in any letter case itself; the name stays as written.
      EXPECT_TRUE(text::equalIgnoringAsciiCase(named, expected)) << named << " for " << expected;
#else
      EXPECT_EQ(named, expected);
#endif
    };
    expectNames(found.folders->scenarios(), joined({data, c.scenarios}, true));
    // A store that exists keeps the spelling it has on disk. For the first case, which has none,
    // the name falls back to CSSavePfad below the data folder as it is spelled there, so "data" is
    // kept in front of it.
    expectNames(found.folders->backupStore(),
                joined({data, c.store != nullptr ? c.store : "CSSavePfad"}, true));
    expectNames(found.folders->lockFile(), joined({data, "Glutwacht.lock"}, false));
  }
}

}  // namespace
}  // namespace glutwacht
