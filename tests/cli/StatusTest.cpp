// The status command: what it reports per script, as lines and as JSON, and that it changes
// nothing.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <map>
#include <sstream>
#include <string>

#include "CliFixture.h"
#include "cli/ConsoleText.h"
#include "platform/FileSystem.h"
#include "script/LineRegisters.h"
#include "service/Problem.h"
#include "service/Version.h"

namespace glutwacht {
namespace {

// Runs the status command on a small game folder and compares its short lines, its verbose lines
// and its JSON with exact expectations. The constructor lays out one script for each state, and
// one that must not appear at all. Tests add further scenarios, rename folders or remove companion
// files before they run the command. Snapshots of the game folder taken before and after a run
// show that reporting writes nothing.
class status : public testing::CliTest {
 protected:
  // Edited has its first and last switch set, which the reports show as fire and weather off. It
  // is written in its edited form without an apply, so no original is saved for it. NoAnchors
  // lacks the Run line that an edit needs.
  status() {
    addScenario("Editable", testing::joinLines(testing::editableScriptLines()));
    addScenario("Edited", testing::joinLines(testing::editedScriptLines(true, false, false, true)));
    addScenario("NoAnchors", "class Mission\r\n{\r\n}\r\n");
    write(scenario("Arretium.cs"), "tutorial, never listed");
  }

  // Every file under the game folder with its bytes.
  std::map<std::string, std::string> snapshot() const {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root() / "Caesar IV")) {
      const std::string name = testing::utf8(entry.path().lexically_relative(root()));
      // Folders are recorded too, so that even a new empty folder makes two snapshots differ.
      files[name] = entry.is_regular_file() ? read(name) : "<folder>";
    }
    return files;
  }
};

TEST_F(status, reports_every_listed_script_in_short_words_and_changes_nothing) {
  const auto before = snapshot();
  const testing::CliResult result = runOnGame({"status"});

  EXPECT_EQ(result.status, 0) << result.err;
  // Columns are as wide as their longest entry plus two spaces: "NoAnchors.cs" has 12 characters,
  // so states begin after 14, and "nicht editierbar" has 16, so settings begin after another 18.
  // Nothing is padded at the end of a line.
  EXPECT_EQ(result.out,
            "Editable.cs   editierbar\n"
            "Edited.cs     ist editiert      ohne Feuer, Wetter\n"
            "NoAnchors.cs  nicht editierbar\n");
  EXPECT_EQ(snapshot(), before);
}

// One script a line on an 80-column terminal: the sample game's scripts in
// every state they can take, with the longest settings there are.
TEST_F(status, fits_eighty_columns_on_the_sample_game) {
  if (!copyDemoGame()) GTEST_SKIP() << "the sample game is not there";
  // All four switches off gives the longest settings text, and the two names bring in scripts with
  // and without an umlaut.
  ASSERT_EQ(runOnGame({"apply", "--fire=off", "--god=off", "--plague=off", "--weather=off",
                       "Gallische Küste", "Roma"})
                .status,
            0);
  const testing::CliResult result = runOnGame({"status"});
  EXPECT_EQ(result.status, 0) << result.err;
  std::istringstream lines(result.out);
  int count = 0;
  for (std::string line; std::getline(lines, line); ++count) {
    // Measured in columns and not in bytes, because an umlaut takes two bytes in UTF-8 but one
    // place on the terminal.
    EXPECT_LE(cli::textColumns(line), 80u) << line;
  }
  // Without a lower bound an empty or very short listing would pass the loop above.
  EXPECT_GE(count, 10) << result.out;
  EXPECT_NE(result.out.find("ohne Feuer, Götter, Seuchen, Wetter"), std::string::npos)
      << result.out;
}

TEST_F(status, verbose_reports_every_detail_on_one_line_and_changes_nothing) {
  const auto before = snapshot();
  const testing::CliResult result = runOnGame({"status", "--verbose"});

  EXPECT_EQ(result.status, 0) << result.err;
  // A script has eight fields; only the one that cannot be edited gets a ninth, which gives the
  // reason.
  EXPECT_EQ(
      result.out,
      "Editable.cs | Userszenario | editierbar | Feuergefahr: möglich | Gotteffekte: möglich | "
      "Seuchengefahr: möglich | Wettereffekte: möglich | kein Original gesichert\n"
      "Edited.cs | Userszenario | ist editiert | Feuergefahr: deaktiviert | Gotteffekte: "
      "möglich | Seuchengefahr: möglich | Wettereffekte: deaktiviert | kein Original gesichert\n"
      "NoAnchors.cs | Userszenario | nicht editierbar | Feuergefahr: möglich | Gotteffekte: "
      "möglich | Seuchengefahr: möglich | Wettereffekte: möglich | kein Original gesichert | Die "
      "Zeile \"public void Run(object gameInterface)\" fehlt oder steht in der ersten Zeile des "
      "Skripts.\n");
  EXPECT_EQ(snapshot(), before);
}

// A listing cut short must not pass for the whole one.
TEST_F(status, output_that_cannot_be_written_is_an_error) {
  // Makes writing to the output fail, so the message can only be looked for on the error output.
  outputFails = true;
  for (const char* format : {"--verbose", "--json"}) {
    const testing::CliResult result = runOnGame({"status", format});
    EXPECT_EQ(result.status, 1) << format;
    EXPECT_NE(result.err.find("Die Ausgabe konnte nicht geschrieben werden"), std::string::npos)
        << result.err;
  }
}

TEST_F(status, json_follows_schema_one) {
  // One name comes without the extension and one with it; the entries are expected in the order of
  // the arguments.
  const testing::CliResult result = runOnGame({"status", "--json", "Edited", "NoAnchors.cs"});
  ASSERT_EQ(result.status, 0) << result.err;

  const nlohmann::json document = nlohmann::json::parse(result.out);
  EXPECT_EQ(document["schema"], 1);
  EXPECT_EQ(document["version"], std::string(kVersion));
  // The folder is reported with a separator at its end, which gameFolder itself does not have.
  EXPECT_EQ(document["gameFolder"], gameFolder + platform::kPathSeparator);
  const nlohmann::json& list = document["scripts"];
  // Stops the test on a wrong size, because operator[] on a const JSON array does not check the
  // index.
  ASSERT_EQ(list.size(), 2u);
  const nlohmann::json& edited = list[0];
  EXPECT_EQ(edited["script"], "Edited.cs");
  EXPECT_EQ(edited["kind"], "Userszenario");
  EXPECT_EQ(edited["kindId"], "user");
  EXPECT_EQ(edited["state"], "Edited");
  // The toggles say the reverse of the settings below: NoFire true is fire "off", and NoPain false
  // is plague "on".
  EXPECT_EQ(
      edited["toggles"],
      (nlohmann::json{{"NoFire", true}, {"NoGod", false}, {"NoPain", false}, {"NoWeather", true}}));
  // As the command line's options say it: fire and weather switched off.
  EXPECT_EQ(edited["settings"],
            (nlohmann::json{{"fire", "off"}, {"god", "on"}, {"plague", "on"}, {"weather", "off"}}));
  EXPECT_EQ(edited["original"], false);
  EXPECT_EQ(edited["applicable"], true);
  EXPECT_EQ(edited["problems"], nlohmann::json::array());
  // The equal count and the check of each name together prove that no register is missing and none
  // is added.
  ASSERT_EQ(edited["registers"].size(), kLineRegisterFields.size());
  for (const LineRegisterField& field : kLineRegisterFields) {
    EXPECT_TRUE(edited["registers"][std::string(field.name)].is_number_integer()) << field.name;
  }
  // The edit put the tool declaration at line 5 and the first fire setter at line 12.
  EXPECT_EQ(edited["registers"]["ToolsVariableLine"], 5);
  EXPECT_EQ(edited["registers"]["FireLine1"], 12);

  const nlohmann::json& notEditable = list[1];
  EXPECT_EQ(notEditable["state"], "NotEditable");
  EXPECT_EQ(notEditable["applicable"], false);
  ASSERT_EQ(notEditable["problems"].size(), 1u);
  EXPECT_EQ(notEditable["problems"][0]["code"], "not-editable");
  EXPECT_NE(notEditable["problems"][0]["text"].get<std::string>().find("public void Run"),
            std::string::npos);
}

// The lines are the same as those of Editable, which is reported as a user scenario, so the
// campaign kind follows from the script's name.
TEST_F(status, json_names_the_campaign_kind_by_a_stable_id) {
  addScenario("Londinium", testing::joinLines(testing::editableScriptLines()));
  const testing::CliResult result = runOnGame({"status", "--json", "Londinium"});
  const nlohmann::json report = nlohmann::json::parse(result.out)["scripts"].at(0);
  EXPECT_EQ(report["kind"], "Republik Kampagne");
  EXPECT_EQ(report["kindId"], "republic");
}

TEST_F(status, names_a_script_by_file_name_base_name_or_other_letter_case) {
  for (const char* name : {"Editable.cs", "Editable", "editable"}) {
    const testing::CliResult result = runOnGame({"status", name});
    EXPECT_EQ(result.status, 0) << name;
    // Whichever way the script was named, the line shows its name as it is on disk.
    EXPECT_TRUE(result.out.starts_with("Editable.cs  ")) << name << ": " << result.out;
  }
}

// The search takes a game folder in any letter case; so does every command.
TEST_F(status, a_game_folder_in_other_letter_case_is_read_and_written) {
  const std::string editable = read(scenario("Editable.cs"));
  // Holds the current path from round to round, since each round renames what the one before left
  // behind.
  std::string folder = "Caesar IV/Data/Scenarios";
  for (const auto& [data, scenarios] :
       {std::pair{"data", "scenarios"}, std::pair{"DATA", "SCENARIOS"}}) {
    SCOPED_TRACE(data);
    const std::string renamed = std::string("Caesar IV/") + data + "/" + scenarios;
    // The first round moves Data/Scenarios out to Scenarios.tmp, renames Data to data, then moves
    // the scripts back in as data/scenarios. The detour means the scripts' folder is never renamed
    // in letter case alone.
    std::filesystem::rename(root() / testing::fromUtf8(folder),
                            root() / "Caesar IV" / "Scenarios.tmp");
    std::filesystem::rename(root() / testing::fromUtf8(folder.substr(0, folder.rfind('/'))),
                            root() / "Caesar IV" / data);
    std::filesystem::rename(root() / "Caesar IV" / "Scenarios.tmp",
                            root() / testing::fromUtf8(renamed));
    folder = renamed;
    // The apply of the round before edited the script; the comparisons below need the unedited
    // text again.
    write(folder + "/Editable.cs", editable);

    const testing::CliResult located = runOnGame({"locate"});
    EXPECT_EQ(located.status, 0) << located.out;
    EXPECT_NE(located.out.find("<- wird benutzt"), std::string::npos) << located.out;
    const testing::CliResult listed = runOnGame({"status"});
    EXPECT_EQ(listed.status, 0) << listed.err;
    EXPECT_TRUE(listed.out.starts_with("Editable.cs  ")) << listed.out;
    // The value stands as an argument of its own here, not joined with an equals sign.
    const testing::CliResult applied = runOnGame({"apply", "--fire", "off", "Editable"});
    EXPECT_EQ(applied.status, 0) << applied.err;
    EXPECT_NE(read(folder + "/Editable.cs"), editable);
    EXPECT_EQ(read(std::string("Caesar IV/") + data + "/CSSavePfad/Editable.cs"), editable)
        << "a new store in the folder's own letter case";
  }
}

TEST_F(status, reports_a_name_that_is_not_listed_and_still_the_others) {
  // The tutorial script lies in the folder but is never listed.
  for (const char* name : {"Arretium.cs", "Nowhere"}) {
    // The bad name comes last here and first in the JSON run below, so an error must neither drop
    // earlier scripts nor stop later ones. The exit status is 1 in both cases.
    const testing::CliResult result = runOnGame({"status", "Editable", name});
    EXPECT_EQ(result.status, 1) << name;
    EXPECT_NE(result.err.find(std::string("\"") + name + "\""), std::string::npos) << result.err;
    EXPECT_TRUE(result.out.starts_with("Editable.cs  ")) << name << ": " << result.out;

    const testing::CliResult json = runOnGame({"status", "--json", name, "Editable"});
    EXPECT_EQ(json.status, 1) << name;
    EXPECT_EQ(nlohmann::json::parse(json.out)["scripts"].size(), 1u) << json.out;
  }
}

#ifndef _WIN32
// A line break in a file name (Windows allows none) must not make a second,
// false line.
TEST_F(status, keeps_one_script_on_one_line_whatever_its_name_holds) {
  addScenario("Zwei\nZeilen", testing::joinLines(testing::editableScriptLines()));
  const testing::CliResult result = runOnGame({"status", "--verbose"});
  EXPECT_NE(result.out.find("Zwei\\x0AZeilen.cs | Userszenario | editierbar"), std::string::npos)
      << result.out;
  // Three listed scripts from the constructor and this one make four lines; an unescaped break
  // would make five.
  EXPECT_EQ(std::count(result.out.begin(), result.out.end(), '\n'), 4);
}
#endif

TEST_F(status, shows_the_window_warnings_about_companion_files) {
  // One companion fault each: a missing picture, a missing scenario file, and a picture that is
  // there but has the wrong code.
  struct Case {
    const char* base;
    const char* removed;       // companion file taken away, or none
    const char* fourCharCode;  // of the map picture
    Problem expected;
  };
  const std::array cases{
      Case{.base = "NoMap",
           .removed = "NoMap_Color.dds",
           .fourCharCode = "DXT1",
           .expected = problems::mapPictureMissing("NoMap.cs")},
      Case{.base = "NoScn",
           .removed = "NoScn.scn",
           .fourCharCode = "DXT1",
           .expected = problems::scenarioFileMissing("NoScn.cs")},
      Case{.base = "Faulty",
           .removed = nullptr,
           .fourCharCode = "DXT5",
           .expected = problems::mapPictureFaulty(path(scenario("Faulty_Color.dds")))},
  };
  for (const Case& c : cases) {
    addScenario(c.base, testing::joinLines(testing::editableScriptLines()));
    // Every case gets a picture, so that for NoScn the scenario file is the only thing missing.
    // The removal has to come after this, or NoMap would get its picture back.
    write(scenario(std::string(c.base) + "_Color.dds"),
          testing::ddsFile(8, 4, 0xF800, c.fourCharCode));
    if (c.removed != nullptr)
      std::filesystem::remove(root() / testing::fromUtf8(scenario(c.removed)));

    const testing::CliResult result = runOnGame({"status", "--json", c.base});
    // Problems with companion files are part of the report and do not make the command fail.
    EXPECT_EQ(result.status, 0) << c.base << ": " << result.err;
    const nlohmann::json report = nlohmann::json::parse(result.out)["scripts"].at(0);
    // Comparing the whole array also rules out any second problem.
    EXPECT_EQ(
        report["problems"],
        nlohmann::json::array({{{"code", problemId(c.expected.code)}, {"text", c.expected.text}}}))
        << c.base;
    // A missing companion file keeps the script from being edited; a faulty picture is reported
    // but does not.
    EXPECT_EQ(report["applicable"], c.removed == nullptr) << c.base;
  }
}

}  // namespace
}  // namespace glutwacht
