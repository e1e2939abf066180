// The status command: what it reports per script, as lines and as JSON, and that it changes
// nothing.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <array>
#include <map>

#include "CliFixture.h"
#include "app/Texts.h"
#include "cli/ConsoleText.h"
#include "script/LineRegisters.h"

namespace glutwacht {
namespace {

class status : public testing::CliTest {
 protected:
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
      files[name] = entry.is_regular_file() ? read(name) : "<folder>";
    }
    return files;
  }
};

TEST_F(status, reports_every_listed_script_on_one_line_and_changes_nothing) {
  const auto before = snapshot();
  const testing::CliResult result = runOnGame({"status"});

  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(
      result.out,
      "Editable.cs | Userszenario | editierbar | Feuergefahr: möglich | Gotteffekte: möglich | "
      "Seuchengefahr: möglich | Wettereffekte: möglich | kein Original gesichert\n"
      "Edited.cs | Userszenario | ist editiert | Feuergefahr: deaktiviert | Gotteffekte: "
      "möglich | Seuchengefahr: möglich | Wettereffekte: deaktiviert | kein Original gesichert\n"
      "NoAnchors.cs | Userszenario | nicht editierbar | Feuergefahr: möglich | Gotteffekte: "
      "möglich | Seuchengefahr: möglich | Wettereffekte: möglich | kein Original gesichert\n");
  EXPECT_EQ(snapshot(), before);
}

TEST_F(status, json_lists_the_fields_of_each_script) {
  const testing::CliResult result = runOnGame({"status", "--json", "Edited", "NoAnchors.cs"});
  ASSERT_EQ(result.status, 0) << result.err;

  const nlohmann::json list = nlohmann::json::parse(result.out);
  ASSERT_EQ(list.size(), 2u);
  const nlohmann::json& edited = list[0];
  EXPECT_EQ(edited["script"], "Edited.cs");
  EXPECT_EQ(edited["kind"], "Userszenario");
  EXPECT_EQ(edited["state"], "Edited");
  EXPECT_EQ(
      edited["toggles"],
      (nlohmann::json{{"NoFire", true}, {"NoGod", false}, {"NoPain", false}, {"NoWeather", true}}));
  EXPECT_EQ(edited["original"], false);
  EXPECT_EQ(edited["problems"], nlohmann::json::array());
  ASSERT_EQ(edited["registers"].size(), kLineRegisterFields.size());
  for (const LineRegisterField& field : kLineRegisterFields) {
    EXPECT_TRUE(edited["registers"][std::string(field.name)].is_number_integer()) << field.name;
  }
  // The edit put the tool declaration at line 5 and the first fire setter at line 12.
  EXPECT_EQ(edited["registers"]["ToolsVariableLine"], 5);
  EXPECT_EQ(edited["registers"]["FireLine1"], 12);
  EXPECT_EQ(list[1]["state"], "NotEditable");
}

TEST_F(status, names_a_script_by_file_name_base_name_or_other_letter_case) {
  for (const char* name : {"Editable.cs", "Editable", "editable"}) {
    const testing::CliResult result = runOnGame({"status", name});
    EXPECT_EQ(result.status, 0) << name;
    EXPECT_TRUE(result.out.starts_with("Editable.cs | ")) << name << ": " << result.out;
  }
}

TEST_F(status, refuses_a_name_that_is_not_listed_and_names_it) {
  // The tutorial script lies in the folder but is never listed.
  for (const char* name : {"Arretium.cs", "Nowhere"}) {
    const testing::CliResult result = runOnGame({"status", "Editable", name});
    EXPECT_EQ(result.status, 1) << name;
    EXPECT_NE(result.err.find(std::string("\"") + name + "\""), std::string::npos) << result.err;
    EXPECT_EQ(result.out, "") << name;
  }
}

TEST_F(status, shows_the_window_warnings_about_companion_files) {
  struct Case {
    const char* base;
    const char* removed;       // companion file taken away, or none
    const char* fourCharCode;  // of the map picture
    std::string expected;
  };
  const std::array cases{
      Case{.base = "NoMap",
           .removed = "NoMap_Color.dds",
           .fourCharCode = "DXT1",
           .expected = cli::consoleText(texts::mapPictureMissing("NoMap"))},
      Case{.base = "NoScn",
           .removed = "NoScn.scn",
           .fourCharCode = "DXT1",
           .expected = cli::consoleText(texts::scenarioFileMissing("NoScn"))},
      Case{.base = "Faulty",
           .removed = nullptr,
           .fourCharCode = "DXT5",
           .expected =
               cli::consoleText(texts::mapPictureFaulty(path(scenario("Faulty_Color.dds"))))},
  };
  for (const Case& c : cases) {
    addScenario(c.base, testing::joinLines(testing::editableScriptLines()));
    write(scenario(std::string(c.base) + "_Color.dds"),
          testing::ddsFile(8, 4, 0xF800, c.fourCharCode));
    if (c.removed != nullptr)
      std::filesystem::remove(root() / testing::fromUtf8(scenario(c.removed)));

    const testing::CliResult result = runOnGame({"status", "--json", c.base});
    EXPECT_EQ(result.status, 0) << c.base << ": " << result.err;
    const nlohmann::json report = nlohmann::json::parse(result.out).at(0);
    EXPECT_EQ(report["problems"], nlohmann::json::array({c.expected})) << c.base;
    EXPECT_EQ(report["applicable"], c.removed == nullptr) << c.base;
  }
}

}  // namespace
}  // namespace glutwacht
