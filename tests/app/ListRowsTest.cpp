// The list shows each script's state beside its name, worked out a few rows at a time after the
// start and kept current by every apply and restore.
#include <gtest/gtest.h>

#include "GameFolderFixture.h"

namespace glutwacht::testing {
namespace {

std::string notEditableScript() {
  std::string script = editableScript();
  script.replace(script.find("OnScenarioLoad"), 14, "OnScenarioSave");
  return script;
}

class list_rows : public GameFolderTest {
 protected:
  void SetUp() override {
    addScenario("Amida", editableScript());
    addScenario("Narona", notEditableScript());
    addScenario("Roma", editableScript());
    addScenario("Tingis", editableScript());
    std::filesystem::remove(root() / scenarioFile("Tingis.scn"));
    addScenario("Syracusae", editableScript());
    write(scenarioFile("Syracusae_Color.dds"), ddsFile(8, 8).substr(0, 140));
  }

  int rowOf(std::string_view script) const {
    const auto& items = state().CSFiles.Items;
    return static_cast<int>(std::find(items.begin(), items.end(), script) - items.begin());
  }
  const ListRow& row(std::string_view script) const {
    return state().CSFiles.Rows.at(static_cast<std::size_t>(rowOf(script)));
  }
  std::string rowText(std::string_view script) const { return rowStateText(row(script)); }

  void editRoma() {
    model().CSFilesClick(rowOf("Roma.cs"));
    model().setToggles({.NoFire = true, .NoWeather = true});
    model().EinstellenClick();
  }
};

TEST_F(list_rows, are_worked_out_a_few_at_a_time_after_the_start) {
  startModel();
  editRoma();
  startModel();  // a fresh start on the edited game
  dialogs.shown.clear();
  const std::string info = state().Info.Caption;
  const std::string selected = state().CSFiles.Items[0];
  EXPECT_NE(row(selected).state, RowState::Unknown) << "the selection shows its own row at once";
  std::size_t unknown = 0;
  for (const ListRow& each : state().CSFiles.Rows) unknown += each.state == RowState::Unknown;
  EXPECT_EQ(unknown, 4u) << "the start reads no script but the one it selects";

  EXPECT_TRUE(model().inspectPendingRows(2));
  unknown = 0;
  for (const ListRow& each : state().CSFiles.Rows) unknown += each.state == RowState::Unknown;
  EXPECT_EQ(unknown, 2u);
  while (model().inspectPendingRows(2)) {
  }

  struct Expected {
    std::string_view script;
    RowState state;
    std::string_view text;
  };
  for (const Expected& expected :
       {Expected{"Amida.cs", RowState::Editable, "editierbar"},
        Expected{"Narona.cs", RowState::NotEditable, "nicht editierbar"},
        Expected{"Roma.cs", RowState::Edited, "ohne Feuer, Wetter"},
        Expected{"Tingis.cs", RowState::CompanionMissing, "Datei fehlt"},
        Expected{"Syracusae.cs", RowState::Unreadable, "nicht lesbar"}}) {
    EXPECT_EQ(row(expected.script).state, expected.state) << expected.script;
    EXPECT_EQ(rowText(expected.script), expected.text) << expected.script;
  }
  EXPECT_EQ(row("Roma.cs").settings, (EventToggles{.NoFire = true, .NoWeather = true}));
  // Working the rows out shows nothing and changes nothing that the window shows.
  EXPECT_TRUE(dialogs.shown.empty());
  EXPECT_EQ(state().Info.Caption, info);
}

TEST_F(list_rows, follow_every_apply_and_restore) {
  startModel();
  editRoma();
  EXPECT_EQ(rowText("Roma.cs"), "ohne Feuer, Wetter");
  model().setToggles({.NoGod = true, .NoPain = true});
  model().EinstellenClick();
  EXPECT_EQ(rowText("Roma.cs"), "ohne Götter, Seuchen");
  model().setToggles({});
  model().EinstellenClick();
  EXPECT_EQ(rowText("Roma.cs"), "editiert");
  model().OriginalClick();
  EXPECT_EQ(rowText("Roma.cs"), "editierbar");
  EXPECT_TRUE(row("Roma.cs").pristineCopyFound);
}

TEST_F(list_rows, name_every_kind_a_script_switches_off_in_the_panel_order) {
  ListRow edited{.state = RowState::Edited, .settings = {true, true, true, true}};
  EXPECT_EQ(rowStateText(edited), "ohne Feuer, Götter, Seuchen, Wetter");
  edited.settings = {.NoPain = true};
  EXPECT_EQ(rowStateText(edited), "ohne Seuchen");
}

}  // namespace
}  // namespace glutwacht::testing
