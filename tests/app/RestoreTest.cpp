// Restoring the pristine copy after a confirmation.
#include <gtest/gtest.h>

#include "GameFolderFixture.h"
#include "support/SystemReasons.h"

namespace glutwacht::testing {
namespace {

class restore : public GameFolderTest {
 protected:
  void SetUp() override {
    addScenario("Amida", editableScript());
    startModel();
    model().setToggles({.NoGod = true});
    model().EinstellenClick();
    dialogs.shown.clear();
  }
};

TEST_F(restore, answered_no_changes_nothing) {
  const std::string edited = readScenario("Amida.cs");
  dialogs.answers = {false};
  model().OriginalClick();
  EXPECT_EQ(dialogs.confirmations, 1);
  EXPECT_EQ(dialogs.shown.back().text,
            "\r\nSoll die ausgewählte Datei wirklich durch das Original ersetzt werden ?\r\n");
  EXPECT_EQ(dialogs.shown.back().caption, "Bestätigen");
  EXPECT_EQ(readScenario("Amida.cs"), edited);
  EXPECT_TRUE(state().NoGod.On);
  EXPECT_EQ(state().ChangeInfo.Caption, "ist editiert");
}

TEST_F(restore, puts_the_pristine_copy_back_twice_in_a_row) {
  for (int round = 0; round < 2; ++round) {
    dialogs.answers = {true};
    model().OriginalClick();
    EXPECT_EQ(readScenario("Amida.cs"), editableScript());
    EXPECT_EQ(dialogs.shown.back().text, "\r\nDie Originaldatei wurde wieder hergestellt.\r\n");
    EXPECT_EQ(dialogs.shown.back().caption, "Informationen");
    EXPECT_EQ(state().ChangeInfo.Caption, "  editierbar");
    EXPECT_FALSE(state().NoGod.On);
    EXPECT_EQ(state().CSFiles.ItemIndex, 0);
  }
  EXPECT_EQ(read("Caesar IV/Data/CSSavePfad/Amida.cs"), editableScript());
}

TEST_F(restore, a_failed_copy_names_the_system_reason) {
  const std::string edited = readScenario("Amida.cs");
  std::filesystem::permissions(root() / scenarioFile("Amida.cs"),
                               std::filesystem::perms::owner_read);
  model().OriginalClick();
  EXPECT_EQ(dialogs.shown.back().kind, MessageKind::Error);
  EXPECT_EQ(dialogs.shown.back().text,
            "\r\nDie Originaldatei konnte nicht wieder hergestellt werden: " +
                accessDeniedReason() + ". Das Skript ist unverändert.\r\n");
  std::filesystem::permissions(root() / scenarioFile("Amida.cs"),
                               std::filesystem::perms::owner_all);
  EXPECT_EQ(readScenario("Amida.cs"), edited);
}

TEST_F(restore, a_vanished_pristine_copy_is_reported_and_the_script_kept) {
  const std::string edited = readScenario("Amida.cs");
  std::filesystem::remove(root() / "Caesar IV/Data/CSSavePfad/Amida.cs");
  model().OriginalClick();
  EXPECT_EQ(dialogs.shown.back().kind, MessageKind::Error);
  EXPECT_EQ(readScenario("Amida.cs"), edited);
  // The window shows the script as it stands on disk.
  EXPECT_EQ(state().ChangeInfo.Caption, "ist editiert");
  EXPECT_FALSE(state().Original.Enabled);
}

TEST_F(restore, with_nothing_selected_asks_nothing) {
  model().CSFilesClick(-1);
  dialogs.shown.clear();
  model().OriginalClick();
  EXPECT_EQ(dialogs.confirmations, 0);
  EXPECT_TRUE(dialogs.shown.empty());
}

}  // namespace
}  // namespace glutwacht::testing
