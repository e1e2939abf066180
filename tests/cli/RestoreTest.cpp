// The restore command: the pristine bytes come back, the question is asked, and refusals.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "CliFixture.h"
#include "cli/ConsoleText.h"

namespace glutwacht {
namespace {

using testing::editableScriptLines;
using testing::joinLines;

class restore : public testing::CliTest {
 protected:
  restore() : original("\xEF\xBB\xBF" + joinLines(editableScriptLines())) {
    addScenario("Amida", original);
  }

  void edit() { ASSERT_EQ(runOnGame({"apply", "--fire=off", "Amida"}).status, 0); }

  const std::string original;
};

TEST_F(restore, yes_gives_back_the_pristine_bytes) {
  edit();
  ASSERT_NE(read(scenario("Amida.cs")), original);

  const testing::CliResult result = runOnGame({"restore", "Amida", "--yes"});

  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(read(scenario("Amida.cs")), original);
  EXPECT_EQ(read(backup("Amida.cs")), original);
  EXPECT_EQ(result.out,
            "Amida.cs: Die Originaldatei wurde wieder hergestellt."
            "\nAmida.cs: editierbar | Feuergefahr: möglich | Gotteffekte: möglich | "
            "Seuchengefahr: möglich | Wettereffekte: möglich\n");
}

TEST_F(restore, json_gives_each_outcome_and_the_summary) {
  addScenario("Zama", joinLines(editableScriptLines()));
  ASSERT_EQ(runOnGame({"apply", "--fire=off", "--all"}).status, 0);
  std::filesystem::remove(root() / testing::fromUtf8(backup("Zama.cs")));

  const testing::CliResult result = runOnGame({"restore", "--all", "--yes", "--json"});

  EXPECT_EQ(result.status, 1) << result.err;
  const nlohmann::json document = nlohmann::json::parse(result.out);
  EXPECT_EQ(document["summary"],
            (nlohmann::json{{"changed", 1}, {"unchanged", 0}, {"refused", 1}, {"failed", 0}}));
  EXPECT_EQ(document["scripts"][1]["script"], "Zama.cs");
  EXPECT_EQ(document["scripts"][1]["outcome"], "refused");
  EXPECT_EQ(read(scenario("Amida.cs")), original);
}

TEST_F(restore, a_read_only_script_is_made_writable_and_put_back) {
  edit();
  std::filesystem::permissions(root() / testing::fromUtf8(scenario("Amida.cs")),
                               std::filesystem::perms::owner_write |
                                   std::filesystem::perms::group_write |
                                   std::filesystem::perms::others_write,
                               std::filesystem::perm_options::remove);

  const testing::CliResult result = runOnGame({"restore", "Amida", "--yes"});

  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(read(scenario("Amida.cs")), original);
}

TEST_F(restore, asks_the_window_question_on_a_terminal_with_enter_meaning_no) {
  struct Case {
    const char* typed;
    bool restored;
  };
  constexpr std::array cases{
      Case{.typed = "\n", .restored = false},  // Enter alone changes no file
      Case{.typed = "  \n", .restored = false},
      Case{.typed = "J\n", .restored = true},
      Case{.typed = "ja\n", .restored = true},
      Case{.typed = "n\n", .restored = false},
      Case{.typed = "vielleicht\nnein\n", .restored = false},
      Case{.typed = "", .restored = false},  // the input ended: nobody said yes
  };
  inputIsTerminal = true;
  const std::string question =
      "Amida.cs: Soll die ausgewählte Datei wirklich durch das Original ersetzt werden ? [j/N] ";
  for (const Case& c : cases) {
    edit();
    const std::string edited = read(scenario("Amida.cs"));
    input = c.typed;

    const testing::CliResult result = runOnGame({"restore", "Amida"});

    EXPECT_EQ(result.status, 0) << c.typed;
    EXPECT_TRUE(result.err.starts_with(question)) << c.typed << ": " << result.err;
    EXPECT_EQ(read(scenario("Amida.cs")), c.restored ? original : edited) << c.typed;
  }
}

TEST_F(restore, refuses_to_ask_without_a_terminal_and_changes_nothing) {
  edit();
  const std::string edited = read(scenario("Amida.cs"));
  inputIsTerminal = false;
  input = "j\n";

  const testing::CliResult result = runOnGame({"restore", "--all"});

  EXPECT_EQ(result.status, 2);
  EXPECT_NE(result.err.find("--yes"), std::string::npos) << result.err;
  EXPECT_EQ(read(scenario("Amida.cs")), edited);
}

TEST_F(restore, reports_a_script_without_pristine_copy) {
  // Nothing ever prepared the backup store.
  addScenario("Zama", joinLines(editableScriptLines()));

  const testing::CliResult result = runOnGame({"restore", "Zama", "Amida", "--yes"});

  EXPECT_EQ(result.status, 1);
  EXPECT_NE(result.err.find("Zama.cs: Im Sicherungsordner liegt kein Original"), std::string::npos)
      << result.err;
  EXPECT_FALSE(exists(backup("Zama.cs")));
  EXPECT_EQ(read(scenario("Zama.cs")), joinLines(editableScriptLines()));
}

// --all takes back edits: in a game never edited, no script is refused for
// lacking an original, while an edited one without its original still is.
TEST_F(restore, all_passes_over_scripts_never_edited) {
  addScenario("Zama", joinLines(editableScriptLines()));

  const testing::CliResult untouched = runOnGame({"restore", "--all", "--yes", "--json"});
  EXPECT_EQ(untouched.status, 0) << untouched.err;
  EXPECT_EQ(nlohmann::json::parse(untouched.out)["summary"],
            (nlohmann::json{{"changed", 0}, {"unchanged", 2}, {"refused", 0}, {"failed", 0}}));
  EXPECT_EQ(read(scenario("Zama.cs")), joinLines(editableScriptLines()));

  edit();
  std::filesystem::remove(root() / testing::fromUtf8(backup("Amida.cs")));
  const testing::CliResult edited = runOnGame({"restore", "--all", "--yes"});
  EXPECT_EQ(edited.status, 1);
  EXPECT_NE(edited.err.find("Amida.cs: Im Sicherungsordner liegt kein Original"), std::string::npos)
      << edited.err;
}

}  // namespace
}  // namespace glutwacht
