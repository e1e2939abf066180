// Several scripts at once: the panel for all of them, one question, one apply or restore for each,
// one summary; a script that fails never stops the others.
#include <gtest/gtest.h>

#include <algorithm>

#include "GameFolderFixture.h"

namespace glutwacht::testing {
namespace {

class several_scripts : public GameFolderTest {
 protected:
  void SetUp() override {
    for (const char* name : {"Amida", "Corduba", "Narona", "Roma", "Tingis"}) {
      addScenario(name, editableScript());
    }
    std::string notEditable = editableScript();
    notEditable.replace(notEditable.find("OnScenarioLoad"), 14, "OnScenarioSave");
    write(scenarioFile("Narona.cs"), notEditable);
    std::filesystem::remove(root() / scenarioFile("Tingis.scn"));
  }

  int rowOf(std::string_view script) const {
    const auto& items = state().CSFiles.Items;
    return static_cast<int>(std::find(items.begin(), items.end(), script) - items.begin());
  }
  std::vector<int> rowsOf(std::initializer_list<std::string_view> scripts) const {
    std::vector<int> rows;
    for (const std::string_view script : scripts) rows.push_back(rowOf(script));
    return rows;
  }
  std::vector<int> allRows() const {
    std::vector<int> rows(state().CSFiles.Items.size());
    for (std::size_t row = 0; row < rows.size(); ++row) rows[row] = static_cast<int>(row);
    return rows;
  }
  void editOne(std::string_view script, const EventToggles& toggles) {
    model().CSFilesClick(rowOf(script));
    model().setToggles(toggles);
    model().EinstellenClick();
  }
  void makeReadOnly(std::string_view script) {
    std::filesystem::permissions(root() / scenarioFile(script), std::filesystem::perms::owner_read);
  }
  bool temporaryFilesLeft() const {
    for (const auto& entry :
         std::filesystem::directory_iterator(root() / "Caesar IV/Data/Scenarios")) {
      if (entry.path().filename().string().starts_with(".glutwacht")) return true;
    }
    return false;
  }
};

TEST_F(several_scripts, show_the_switches_they_share_and_no_single_scenario) {
  startModel();
  editOne("Amida.cs", {.NoFire = true, .NoWeather = true});
  editOne("Roma.cs", {.NoFire = true});
  dialogs.shown.clear();
  dialogs.events.clear();

  model().CSFilesSelect(rowsOf({"Amida.cs", "Roma.cs", "Tingis.cs"}), rowOf("Roma.cs"));
  EXPECT_EQ(state().CSFiles.Selected.size(), 3u);
  EXPECT_EQ(state().CSFiles.ItemIndex, rowOf("Roma.cs"));
  EXPECT_TRUE(dialogs.shown.empty())
      << "a missing companion warns only when its script is selected alone";
  EXPECT_EQ(state().Info.Caption, "3 Skripte ausgewählt");
  EXPECT_EQ(state().SCNStatus.Caption, "2 editiert, 1 mit fehlender Datei");
  EXPECT_EQ(state().ChangeInfo.Caption, "");
  EXPECT_FALSE(state().Image2);
  EXPECT_TRUE(state().PanelVisible);
  EXPECT_TRUE(state().Einstellen.Enabled);
  EXPECT_EQ(state().Einstellen.Caption, "Einstellungen festlegen");
  EXPECT_TRUE(state().Original.Enabled);
  EXPECT_EQ(model().toggles(), (EventToggles{.NoFire = true}));

  // Down to one row, the window is the single selection again, boxes and all.
  model().CSFilesSelect(rowsOf({"Tingis.cs"}), rowOf("Tingis.cs"));
  EXPECT_EQ(state().Info.Caption, "Tingis");
  EXPECT_EQ(dialogs.shown.size(), 1u);
  EXPECT_FALSE(state().PanelVisible);
  // No row left: nothing changes.
  model().CSFilesSelect({}, -1);
  EXPECT_EQ(state().Info.Caption, "Tingis");
}

TEST_F(several_scripts, apply_asks_once_and_a_failing_script_never_stops_the_others) {
  startModel();
  editOne("Corduba.cs", {.NoFire = true});
  const std::string corduba = readScenario("Corduba.cs");
  makeReadOnly("Roma.cs");
  dialogs.shown.clear();
  model().CSFilesSelect(allRows(), 0);
  model().setToggles({.NoFire = true});
  model().EinstellenClick();

  ASSERT_EQ(dialogs.confirmations, 1);
  ASSERT_EQ(dialogs.shown.size(), 2u);
  EXPECT_EQ(dialogs.shown[0].caption, "Bestätigen");
  EXPECT_EQ(dialogs.shown[0].text, "\r\nEinstellungen für 5 Skripte festlegen?\r\n");
  const Message& summary = dialogs.shown[1];
  EXPECT_EQ(summary.kind, MessageKind::Error) << "one script failed";
  EXPECT_EQ(summary.text.rfind("\r\n1 von 5 Skripten wurden geändert.\r\n"
                               "1 hatten diese Einstellungen schon und blieben unverändert.",
                               0),
            0u)
      << summary.text;
  for (const std::string_view expected :
       {"Nicht geändert, weil das Skript es nicht zulässt (2):",
        "Narona.cs: Dieses Skript ist nicht editierbar.",
        "Tingis.cs: Es konnte keine Szenariodatei (Tingis.scn) gefunden werden.",
        "Nicht geändert wegen eines Fehlers (1):", "Roma.cs: Datei \""}) {
    EXPECT_NE(summary.text.find(expected), std::string::npos) << expected << "\n" << summary.text;
  }

  EXPECT_NE(readScenario("Amida.cs"), editableScript()) << "the script before the failing one";
  EXPECT_EQ(readScenario("Roma.cs"), editableScript()) << "the failing script is whole";
  EXPECT_EQ(readScenario("Corduba.cs"), corduba) << "unchanged settings, untouched file";
  EXPECT_EQ(readScenario("Narona.cs").find("Toolset"), std::string::npos);
  EXPECT_EQ(readScenario("Tingis.cs"), editableScript());
  EXPECT_FALSE(temporaryFilesLeft());
  for (const char* script : {"Amida.cs", "Corduba.cs", "Roma.cs"}) {
    EXPECT_EQ(read(std::string("Caesar IV/Data/CSSavePfad/") + script), editableScript()) << script;
  }
  // The rows and the panel show the scripts as they are now.
  EXPECT_EQ(rowStateText(state().CSFiles.Rows[static_cast<std::size_t>(rowOf("Amida.cs"))]),
            "ohne Feuer");
  EXPECT_EQ(rowStateText(state().CSFiles.Rows[static_cast<std::size_t>(rowOf("Roma.cs"))]),
            "editierbar");
  EXPECT_EQ(state().CSFiles.Selected.size(), 5u);
  EXPECT_EQ(model().takeFocusRequest(), layout::ControlId::Einstellen);
}

TEST_F(several_scripts, a_later_script_fails_and_the_earlier_ones_stay_done) {
  startModel();
  // The failing script comes last in the list order, after every other edit.
  std::vector<int> rows = rowsOf({"Amida.cs", "Corduba.cs", "Roma.cs"});
  const int last = *std::max_element(rows.begin(), rows.end());
  const std::string lastScript = state().CSFiles.Items[static_cast<std::size_t>(last)];
  makeReadOnly(lastScript);
  model().CSFilesSelect(rows, rows.front());
  model().EinstellenClick();
  for (const int row : rows) {
    const std::string& script = state().CSFiles.Items[static_cast<std::size_t>(row)];
    EXPECT_EQ(readScenario(script) == editableScript(), script == lastScript) << script;
  }
}

TEST_F(several_scripts, answered_no_change_nothing) {
  startModel();
  model().CSFilesSelect(allRows(), 0);
  dialogs.answers = {false};
  model().EinstellenClick();
  dialogs.answers = {false};
  model().OriginalClick();
  EXPECT_EQ(dialogs.confirmations, 2);
  EXPECT_EQ(dialogs.shown.size(), 2u) << "the questions only";
  EXPECT_EQ(
      dialogs.shown[1].text,
      "\r\nSollen die 5 ausgewählten Dateien wirklich durch ihre Originale ersetzt werden ?\r\n");
  for (const char* script : {"Amida.cs", "Corduba.cs", "Roma.cs", "Tingis.cs"}) {
    EXPECT_EQ(readScenario(script), editableScript()) << script;
  }
}

TEST_F(several_scripts, restore_asks_once_and_restores_each_one_failing) {
  startModel();
  model().CSFilesSelect(rowsOf({"Amida.cs", "Corduba.cs", "Roma.cs"}), rowOf("Amida.cs"));
  model().setToggles({.NoGod = true});
  model().EinstellenClick();
  const std::string editedRoma = readScenario("Roma.cs");
  ASSERT_NE(editedRoma, editableScript());
  makeReadOnly("Roma.cs");
  std::filesystem::remove(root() / "Caesar IV/Data/CSSavePfad/Corduba.cs");
  dialogs.shown.clear();

  model().OriginalClick();
  ASSERT_EQ(dialogs.shown.size(), 2u);
  const Message& summary = dialogs.shown[1];
  EXPECT_EQ(summary.kind, MessageKind::Error);
  EXPECT_EQ(summary.text.rfind("\r\n1 von 3 Skripten wurden wieder hergestellt.", 0), 0u)
      << summary.text;
  EXPECT_NE(summary.text.find("Corduba.cs: Im Sicherungsordner liegt kein Original"),
            std::string::npos)
      << summary.text;
  EXPECT_NE(summary.text.find("Roma.cs: Die Originaldatei konnte nicht wieder hergestellt werden"),
            std::string::npos)
      << summary.text;
  EXPECT_EQ(readScenario("Amida.cs"), editableScript());
  EXPECT_EQ(readScenario("Roma.cs"), editedRoma);
  EXPECT_FALSE(temporaryFilesLeft());
  EXPECT_EQ(rowStateText(state().CSFiles.Rows[static_cast<std::size_t>(rowOf("Amida.cs"))]),
            "editierbar");
  EXPECT_EQ(rowStateText(state().CSFiles.Rows[static_cast<std::size_t>(rowOf("Roma.cs"))]),
            "ohne Götter");
  EXPECT_EQ(model().takeFocusRequest(), layout::ControlId::Original);
}

TEST_F(several_scripts, a_long_summary_names_the_first_scripts_and_counts_the_rest) {
  texts::BatchReport report;
  report.scripts = 20;
  for (int i = 0; i < 20; ++i) {
    std::string script = "S";
    script.append(std::to_string(i)).append(".cs");
    report.refused.push_back({script, "Grund"});
  }
  const std::string text = texts::applySummary(report);
  EXPECT_NE(text.find("S11.cs: Grund"), std::string::npos);
  EXPECT_EQ(text.find("S12.cs"), std::string::npos);
  EXPECT_NE(text.find("… und 8 weitere"), std::string::npos);
}

}  // namespace
}  // namespace glutwacht::testing
