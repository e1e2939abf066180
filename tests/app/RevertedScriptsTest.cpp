// Scripts the game put back: the window asks once whether the player's settings go back in, shows
// them in the rows, and never puts an older original over a newer script without a question.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "GameFolderFixture.h"
#include "app/ListRows.h"

namespace glutwacht::testing {
namespace {

constexpr std::string_view kQuestionTwo =
    "\r\n2 Skripte wurden seit dem letzten Start zurückgesetzt (etwa durch eine Dateiprüfung oder "
    "ein Update des Spiels). Einstellungen erneut anwenden?\r\n";

class reverted_scripts : public GameFolderTest {
 protected:
  reverted_scripts() {
    for (const char* base : {"Amida", "Roma", "Tingis"}) addScenario(base, editableScript());
  }

  // As the player does: select the script, set the switches, apply.
  void applyTo(int row, const EventToggles& toggles) {
    model().CSFilesClick(row);
    model().setToggles(toggles);
    model().EinstellenClick();
  }
  void putBack(const std::string& script) {
    write("Caesar IV/Data/Scenarios/" + script, read("Caesar IV/Data/CSSavePfad/" + script));
  }
  int questions() const {
    return static_cast<int>(std::count(dialogs.events.begin(), dialogs.events.end(), "question"));
  }
  std::string rowText(std::size_t row) {
    while (model().inspectPendingRows(10)) {
    }
    return rowStateText(state().CSFiles.Rows.at(row));
  }
};

TEST_F(reverted_scripts, the_window_asks_once_and_yes_writes_each_choice_again) {
  ASSERT_EQ(startModel(), StartupResult::Completed);
  applyTo(0, {.NoFire = true, .NoGod = false, .NoPain = false, .NoWeather = true});
  applyTo(1, {.NoFire = false, .NoGod = true, .NoPain = false, .NoWeather = false});
  const std::string amida = read("Caesar IV/Data/Scenarios/Amida.cs");
  const std::string roma = read("Caesar IV/Data/Scenarios/Roma.cs");
  putBack("Amida.cs");
  putBack("Roma.cs");

  dialogs = {};
  dialogs.answers = {true};
  ASSERT_EQ(startModel(), StartupResult::Completed);
  ASSERT_EQ(questions(), 1);
  EXPECT_EQ(dialogs.shown[0].text, kQuestionTwo);
  EXPECT_EQ(read("Caesar IV/Data/Scenarios/Amida.cs"), amida);
  EXPECT_EQ(read("Caesar IV/Data/Scenarios/Roma.cs"), roma);
  ASSERT_EQ(dialogs.shown.size(), 2u);  // the question and one summary
  EXPECT_NE(dialogs.shown[1].text.find("2 von 2 Skripten wurden geändert."), std::string::npos)
      << dialogs.shown[1].text;
  EXPECT_EQ(rowText(0), "ohne Feuer, Wetter");

  dialogs = {};
  ASSERT_EQ(startModel(), StartupResult::Completed);
  EXPECT_EQ(questions(), 0);
}

TEST_F(reverted_scripts, no_leaves_them_shown_and_the_question_comes_again_only_for_more) {
  ASSERT_EQ(startModel(), StartupResult::Completed);
  applyTo(0, {.NoFire = true, .NoGod = false, .NoPain = false, .NoWeather = true});
  applyTo(1, {.NoFire = false, .NoGod = true, .NoPain = false, .NoWeather = false});
  applyTo(2, {.NoFire = false, .NoGod = false, .NoPain = false, .NoWeather = false});
  putBack("Amida.cs");
  putBack("Roma.cs");

  dialogs = {};
  dialogs.answers = {false};
  ASSERT_EQ(startModel(), StartupResult::Completed);
  EXPECT_EQ(questions(), 1);
  EXPECT_EQ(read("Caesar IV/Data/Scenarios/Amida.cs"), editableScript());
  EXPECT_EQ(rowText(0), "zurückgesetzt: ohne Feuer, Wetter");
  EXPECT_EQ(rowText(1), "zurückgesetzt: ohne Götter");
  EXPECT_EQ(rowText(2), "editiert");

  dialogs = {};
  ASSERT_EQ(startModel(), StartupResult::Completed);
  EXPECT_EQ(questions(), 0);

  putBack("Tingis.cs");
  dialogs = {};
  dialogs.answers = {false};
  ASSERT_EQ(startModel(), StartupResult::Completed);
  EXPECT_EQ(questions(), 1);
  EXPECT_NE(dialogs.shown[0].text.find("3 Skripte wurden"), std::string::npos);
  EXPECT_EQ(rowText(2), "zurückgesetzt");
}

TEST_F(reverted_scripts, restoring_over_a_newer_script_says_the_original_is_older_and_no_keeps_it) {
  ASSERT_EQ(startModel(), StartupResult::Completed);
  const std::string patched = editableScript() + "// Patch 1.1\r\n";
  write("Caesar IV/Data/Scenarios/Amida.cs", patched);
  model().CSFilesClick(0);
  EXPECT_EQ(rowText(0), "neues Original");

  dialogs = {};
  dialogs.answers = {false};
  model().OriginalClick();
  ASSERT_EQ(questions(), 1);
  EXPECT_NE(dialogs.shown[0].text.find("ist nicht editiert, und das gesicherte Original ist älter"),
            std::string::npos)
      << dialogs.shown[0].text;
  EXPECT_EQ(read("Caesar IV/Data/Scenarios/Amida.cs"), patched);

  dialogs = {};
  dialogs.answers = {true};
  model().OriginalClick();
  EXPECT_EQ(read("Caesar IV/Data/Scenarios/Amida.cs"), editableScript());
}

}  // namespace
}  // namespace glutwacht::testing
