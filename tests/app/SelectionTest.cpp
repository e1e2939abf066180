// Selecting a script: companion-file checks, preview, loading, and the failures that end a
// selection.
#include <gtest/gtest.h>

#include "GameFolderFixture.h"

namespace glutwacht::testing {
namespace {

class selection : public GameFolderTest {
 protected:
  void SetUp() override {
    addScenario("Amida", editableScript());
    addScenario("Roma", editableScript());
  }
};

TEST_F(selection, derives_the_names_and_shows_kind_preview_and_analysis) {
  startModel();
  model().CSFilesClick(1);
  EXPECT_EQ(state().ScenarioBaseName, "Roma");
  EXPECT_EQ(state().Info.Caption, "Roma");
  EXPECT_EQ(state().SCNStatus.Caption, "Original Szenario");
  ASSERT_TRUE(state().Image2);
  EXPECT_EQ(state().Image2->width, 8);
  EXPECT_TRUE(state().PanelVisible);
  EXPECT_EQ(state().ChangeInfo.Caption, "  editierbar");
  EXPECT_EQ(state().ScriptLineBuffer->Get(0), u"using System;");
}

TEST_F(selection, warns_about_both_missing_companions_in_order_and_still_analyses) {
  std::filesystem::remove(root() / scenarioFile("Roma.scn"));
  std::filesystem::remove(root() / scenarioFile("Roma_Color.dds"));
  startModel();
  const auto previewBefore = state().Image2;
  model().CSFilesClick(1);
  EXPECT_EQ(dialogs.texts(),
            (std::vector<std::string>{"Es konnte keine Kartengrafik (Roma_Color.dds) gefunden "
                                      "werden. Ohne diese Grafik ist das "
                                      "Szenario nicht lauffähig!",
                                      "Es konnte keine Szenariodatei (Roma.scn) gefunden werden. "
                                      "Ohne diese Datei ist das Szeanrio "
                                      "nicht lauffähig!"}));
  EXPECT_EQ(dialogs.shown[0].caption, "Dateifehler");
  EXPECT_EQ(dialogs.shown[0].kind, MessageKind::FileError);
  EXPECT_FALSE(state().PanelVisible);
  EXPECT_EQ(state().Image2, previewBefore);
  EXPECT_EQ(state().ChangeInfo.Caption, "  editierbar");
}

// A map wider than a graphics card's texture limit is still a map: it shows,
// and the script stays editable.
TEST_F(selection, a_map_of_unusual_size_neither_blocks_the_preview_nor_the_edit) {
  write(scenarioFile("Roma_Color.dds"), ddsFile(16388, 4));
  startModel();
  model().CSFilesClick(1);
  EXPECT_TRUE(dialogs.shown.empty());
  ASSERT_TRUE(state().Image2);
  EXPECT_EQ(state().Image2->width, 16388);
  EXPECT_TRUE(state().Einstellen.Enabled);
  model().EinstellenClick();
  EXPECT_EQ(state().ChangeInfo.Caption, "ist editiert");
}

TEST_F(selection, warns_about_a_map_that_is_not_dxt1_after_showing_it) {
  write(scenarioFile("Roma_Color.dds"), ddsFile(4, 4, kGreen565, "DXT5"));
  startModel();
  model().CSFilesClick(1);
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(dialogs.shown[0].text,
            "Die Grafikdatei " + state().ScenarioFolder +
                "Roma_Color.dds ist fehlerhaft! Dies kann im Spiel zu Problemen führen.");
  ASSERT_TRUE(state().Image2);
  EXPECT_EQ(state().Image2->width, 4);
  EXPECT_FALSE(state().MapImageFaulty);
  EXPECT_TRUE(state().PanelVisible);
}

// A warning never stands over the previous scenario: by the time its box
// opens, the window has been repainted with the scenario it warns about.
TEST_F(selection, shows_the_new_scenario_before_any_warning_opens) {
  struct Case {
    std::string_view name;
    std::string_view removed;  // a companion file of Roma
    std::string dds;           // Roma's map, when it stays
    int previewWidth;          // what the window shows while the box is open
    bool panelVisible;
  };
  const Case cases[] = {
      {"scenario file missing", "Roma.scn", ddsFile(16, 16), 16, false},
      {"map missing: the previous map stays", "Roma_Color.dds", {}, 8, false},
      {"map not DXT1", {}, ddsFile(4, 4, kRed565, "DXT5"), 4, true},
  };
  for (const Case& c : cases) {
    addScenario("Roma", editableScript());
    if (!c.dds.empty()) write(scenarioFile("Roma_Color.dds"), c.dds);
    if (!c.removed.empty()) std::filesystem::remove(root() / scenarioFile(c.removed));
    startModel();
    dialogs.events.clear();
    struct Seen {
      std::string info, scnStatus, changeInfo;
      int previewWidth;
      bool panelVisible;
    };
    std::vector<Seen> seen;
    dialogs.whenShown = [&] {
      seen.push_back({state().Info.Caption, state().SCNStatus.Caption, state().ChangeInfo.Caption,
                      state().Image2 ? state().Image2->width : 0, state().PanelVisible});
    };
    model().CSFilesClick(1);
    dialogs.whenShown = nullptr;

    EXPECT_EQ(dialogs.events, (std::vector<std::string>{"repaint", "box"})) << c.name;
    ASSERT_EQ(seen.size(), 1u) << c.name;
    EXPECT_EQ(seen[0].info, "Roma") << c.name;
    EXPECT_EQ(seen[0].scnStatus, "Original Szenario") << c.name;
    EXPECT_EQ(seen[0].changeInfo, "  editierbar") << c.name;
    EXPECT_EQ(seen[0].previewWidth, c.previewWidth) << c.name;
    EXPECT_EQ(seen[0].panelVisible, c.panelVisible) << c.name;
  }
}

TEST_F(selection, offers_the_restore_only_with_a_pristine_copy) {
  startModel();
  std::filesystem::remove(root() / "Caesar IV/Data/CSSavePfad/Roma.cs");
  model().CSFilesClick(1);
  EXPECT_FALSE(state().Original.Enabled);
  model().CSFilesClick(0);
  EXPECT_TRUE(state().Original.Enabled);
}

TEST_F(selection, with_nothing_selected_shows_the_list_index_error) {
  startModel();
  model().CSFilesClick(-1);
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(dialogs.shown[0].kind, MessageKind::HandlerError);
  EXPECT_EQ(dialogs.shown[0].text, "Listenindex außerhalb des gültigen Bereichs (-1)");
  EXPECT_EQ(state().ChangeInfo.Caption, "");
  EXPECT_FALSE(state().Original.Enabled);
  EXPECT_EQ(state().ScriptLineBuffer->Count(), 0);
  EXPECT_TRUE(state().PanelVisible);
  EXPECT_EQ(state().Info.Caption, "Amida");  // as the previous run left it
  EXPECT_FALSE(state().Einstellen.Enabled);  // nothing to apply to
}

TEST_F(selection, a_truncated_map_shows_the_read_error_and_loads_no_script) {
  write(scenarioFile("Roma_Color.dds"), ddsFile(8, 8).substr(0, 140));
  startModel();
  model().CSFilesClick(1);
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(dialogs.shown[0].text, "Stream-Lesefehler.");
  EXPECT_EQ(state().SCNStatus.Caption, "Original Szenario");
  EXPECT_EQ(state().Info.Caption, "Amida");
  EXPECT_EQ(state().ScriptLineBuffer->Count(), 0);
  EXPECT_FALSE(state().Einstellen.Enabled);
}

TEST_F(selection, a_script_that_cannot_be_read_shows_the_open_error) {
  startModel();
  std::filesystem::remove(root() / scenarioFile("Roma.cs"));
  model().CSFilesClick(1);
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(dialogs.shown[0].text.rfind(
                "Datei " + state().ScenarioFolder + "Roma.cs kann nicht geöffnet werden. ", 0),
            0u)
      << dialogs.shown[0].text;
  EXPECT_FALSE(state().Einstellen.Enabled);
  EXPECT_FALSE(state().Original.Enabled);
}

TEST_F(selection, starts_each_script_from_cleared_switches_and_registers) {
  std::string edited = editableScript();
  edited.insert(edited.find("    public void OnTick"), "      game.SetWeatherActive(false);\r\n");
  write(scenarioFile("Roma.cs"), edited);
  startModel();
  model().CSFilesClick(1);
  EXPECT_TRUE(state().NoWeather.On);
  EXPECT_EQ(state().ChangeInfo.Caption, "  nicht editierbar");
  model().CSFilesClick(0);
  EXPECT_FALSE(state().NoWeather.On);
  EXPECT_EQ(state().LineRegisters.WeatherLine1, 0);
  EXPECT_EQ(state().ChangeInfo.Caption, "  editierbar");
}

}  // namespace
}  // namespace glutwacht::testing
