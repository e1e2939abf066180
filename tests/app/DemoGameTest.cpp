// The shipped sample game: every scenario shows the outcome it was made to show.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string_view>

#include "app/MainModel.h"
#include "support/RecordingDialogs.h"
#include "support/Sandbox.h"

namespace glutwacht::testing {
namespace {

enum class Box { None, MapMissing, ScenarioFileMissing, MapFaulty };

struct DemoScenario {
  std::string_view script;
  std::string_view kind;
  Box box;
  std::string_view changeInfo;
  bool einstellenEnabled;
  EventToggles toggles;
  std::array<int, 4> anchors;  // PosPrivateVariable, PosToolsInit1, PosToolsInit2, PosToolsNewSet
};

constexpr std::array<DemoScenario, 12> kDemoScenarios{{
    {"Alexandria.cs", "Imperium Kampagne", Box::None, "  editierbar", true, {}, {19, 31, 58, 66}},
    {"Caesarea.cs",
     "Imperium Kampagne",
     Box::ScenarioFileMissing,
     "  editierbar",
     true,
     {},
     {14, 26, 40, 46}},
    {"Carthago.cs", "Republik Kampagne", Box::None, "  editierbar", true, {}, {17, 35, 57, 30}},
    {"Corduba.cs",
     "Original Szenario",
     Box::None,
     "ist editiert",
     true,
     {.NoGod = true},
     {18, 30, 54, 65}},
    {"Gallische Küste.cs", "Userszenario", Box::None, "  editierbar", true, {}, {14, 22, 32, 37}},
    {"Londinium.cs", "Republik Kampagne", Box::None, "  editierbar", true, {}, {20, 33, 59, 66}},
    {"Mediolanum.cs",
     "Republik Kampagne",
     Box::MapFaulty,
     "  editierbar",
     true,
     {},
     {17, 29, 53, 58}},
    {"Narona.cs", "Republik Kampagne", Box::None, "  nicht editierbar", false, {}, {16, 28, 46, 0}},
    {"Roma.cs",
     "Original Szenario",
     Box::None,
     "ist editiert",
     true,
     {.NoFire = true, .NoWeather = true},
     {17, 30, 53, 64}},
    {"Syracusae.cs",
     "Republik Kampagne",
     Box::None,
     "  nicht editierbar",
     false,
     {.NoPain = true},
     {18, 30, 54, 64}},
    {"Tarraco.cs",
     "Republik Kampagne",
     Box::None,
     "  nicht editierbar",
     false,
     {},
     {14, 26, 38, 0}},
    {"Tingis.cs", "Imperium Kampagne", Box::MapMissing, "  editierbar", true, {}, {14, 26, 39, 44}},
}};

class demo_game : public Sandbox {
 protected:
  void SetUp() override {
    std::filesystem::copy(fromUtf8(GLUTWACHT_DEMO_DIR), root() / "game",
                          std::filesystem::copy_options::recursive);
    ProgramEnvironment environment;
    environment.readInstallLocation = [this] { return path("game"); };
    environment.documentsFolder = [this] { return folder(); };
    m_model = std::make_unique<MainModel>(dialogs, environment);
    ASSERT_EQ(m_model->FormCreate(), StartupResult::Completed);
  }

  int indexOf(std::string_view script) const {
    const auto& items = m_model->state().CSFiles.Items;
    return static_cast<int>(std::find(items.begin(), items.end(), script) - items.begin());
  }

  RecordingDialogs dialogs;
  std::unique_ptr<MainModel> m_model;
};

TEST_F(demo_game, lists_the_twelve_scenarios_and_starts_on_a_plain_editable_one) {
  const auto& state = m_model->state();
  ASSERT_EQ(state.CSFiles.Items.size(), kDemoScenarios.size());
  for (const DemoScenario& scenario : kDemoScenarios)
    EXPECT_LT(indexOf(scenario.script), 12) << scenario.script;
  EXPECT_EQ(state.CSFiles.Items[0], "Alexandria.cs");
  EXPECT_EQ(state.ChangeInfo.Caption, "  editierbar");
  EXPECT_TRUE(dialogs.shown.empty());
  EXPECT_TRUE(exists("game/Data/CSSavePfad/Capua.cs"));
}

TEST_F(demo_game, each_scenario_shows_its_outcome) {
  for (const DemoScenario& scenario : kDemoScenarios) {
    SCOPED_TRACE(std::string(scenario.script));
    dialogs.shown.clear();
    m_model->CSFilesClick(indexOf(scenario.script));
    const auto& state = m_model->state();
    EXPECT_EQ(state.SCNStatus.Caption, scenario.kind);
    EXPECT_EQ(state.ChangeInfo.Caption, scenario.changeInfo);
    EXPECT_EQ(state.Einstellen.Enabled, scenario.einstellenEnabled);
    EXPECT_EQ(state.NoFire.On, scenario.toggles.NoFire);
    EXPECT_EQ(state.NoGod.On, scenario.toggles.NoGod);
    EXPECT_EQ(state.NoPain.On, scenario.toggles.NoPain);
    EXPECT_EQ(state.NoWeather.On, scenario.toggles.NoWeather);
    const auto& registers = state.LineRegisters;
    EXPECT_EQ((std::array{registers.PosPrivateVariable, registers.PosToolsInit1,
                          registers.PosToolsInit2, registers.PosToolsNewSet}),
              scenario.anchors);
    EXPECT_TRUE(state.Original.Enabled);
    EXPECT_EQ(state.PanelVisible,
              scenario.box != Box::MapMissing && scenario.box != Box::ScenarioFileMissing);
    EXPECT_EQ(dialogs.shown.size(), scenario.box == Box::None ? 0u : 1u);
  }
}

TEST_F(demo_game, every_editable_scenario_with_its_panel_takes_a_first_edit) {
  for (const DemoScenario& scenario : kDemoScenarios) {
    if (scenario.changeInfo != "  editierbar" || scenario.box == Box::MapMissing ||
        scenario.box == Box::ScenarioFileMissing) {
      continue;
    }
    SCOPED_TRACE(std::string(scenario.script));
    m_model->CSFilesClick(indexOf(scenario.script));
    const int lines = m_model->state().ScriptLineBuffer->Count();
    m_model->setToggles({.NoFire = true, .NoPain = true});
    m_model->EinstellenClick();
    const auto& state = m_model->state();
    EXPECT_EQ(state.ChangeInfo.Caption, "ist editiert");
    EXPECT_EQ(state.ScriptLineBuffer->Count(), lines + 16);
    EXPECT_EQ(m_model->toggles(), (EventToggles{.NoFire = true, .NoPain = true}));
  }
}

}  // namespace
}  // namespace glutwacht::testing
