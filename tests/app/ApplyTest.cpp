// Applying the switches: the first edit, the rewrite, and a save that fails.
#include <gtest/gtest.h>

#include "GameFolderFixture.h"
#include "platform/FileSystem.h"
#include "script/ScriptAnalysis.h"
#include "support/SystemReasons.h"

namespace glutwacht::testing {
namespace {

class apply : public GameFolderTest {
 protected:
  void SetUp() override { addScenario("Amida", editableScript()); }
};

TEST_F(apply, first_edit_writes_the_sixteen_lines_and_shows_the_edited_state) {
  startModel();
  model().setToggles({.NoFire = true});
  model().EinstellenClick();

  EXPECT_EQ(dialogs.texts(),
            std::vector<std::string>{"\r\nDie geänderte Datei wurde erfolgreich geschrieben!\r\n"});
  EXPECT_EQ(dialogs.shown[0].caption, "Informationen");
  const std::string script = readScenario("Amida.cs");
  EXPECT_NE(
      script.find("       private Toolset Tools;\r\n    public void Run(object gameInterface)"),
      std::string::npos);
  EXPECT_NE(
      script.find("    {\r\n       Tools.Init(game);\r\n       game.SetFireCollapse(false);\r\n"
                  "       game.SetGodEvents(true);\r\n       game.SetPlagueEvents(true);\r\n"
                  "       game.SetWeatherActive(true);\r\n      int tick = 0;"),
      std::string::npos);
  EXPECT_EQ(state().CSFiles.ItemIndex, 0);
  EXPECT_EQ(state().ChangeInfo.Caption, "ist editiert");
  EXPECT_EQ(state().Einstellen.Caption, "  Einstellungen ändern");
  EXPECT_TRUE(state().NoFire.On);
  EXPECT_FALSE(state().NoGod.On);
  EXPECT_EQ(state().ScriptLineBuffer->Count(), 23 + 16);
}

// Space or Return right after an apply must never undo it: the focus stays on
// the apply button, or goes to the list when the button is off.
TEST_F(apply, leaves_the_focus_on_the_apply_button_never_on_the_restore_button) {
  startModel();
  model().EinstellenClick();
  EXPECT_EQ(model().takeFocusRequest(), layout::ControlId::Einstellen);
  EXPECT_EQ(model().takeFocusRequest(), std::nullopt) << "asked for once";

  // The scenario lost a companion meanwhile: the panel goes, the list takes the focus.
  std::filesystem::remove(root() / scenarioFile("Amida.scn"));
  model().EinstellenClick();
  EXPECT_FALSE(state().PanelVisible);
  EXPECT_EQ(model().takeFocusRequest(), layout::ControlId::CSFiles);

  model().OriginalClick();
  EXPECT_EQ(model().takeFocusRequest(), layout::ControlId::CSFiles);
}

TEST_F(apply, rewrite_changes_only_the_setter_lines) {
  startModel();
  model().setToggles({.NoFire = true});
  model().EinstellenClick();
  const std::string firstEdit = readScenario("Amida.cs");

  model().setToggles({.NoPain = true, .NoWeather = true});
  model().EinstellenClick();
  std::string expected = firstEdit;
  for (const auto& [from, to] : {std::pair{"SetFireCollapse(false)", "SetFireCollapse(true)"},
                                 std::pair{"SetPlagueEvents(true)", "SetPlagueEvents(false)"},
                                 std::pair{"SetWeatherActive(true)", "SetWeatherActive(false)"}}) {
    for (std::size_t at = expected.find(from); at != std::string::npos;
         at = expected.find(from, at)) {
      expected.replace(at, std::string_view(from).size(), to);
    }
  }
  EXPECT_EQ(readScenario("Amida.cs"), expected);
  EXPECT_EQ(state().ChangeInfo.Caption, "ist editiert");
  EXPECT_TRUE(state().NoPain.On);
  EXPECT_FALSE(state().NoFire.On);
}

TEST_F(apply, gives_a_script_without_pristine_copy_one_before_the_edit) {
  startModel();
  std::filesystem::remove(root() / "Caesar IV/Data/CSSavePfad/Amida.cs");
  model().EinstellenClick();
  EXPECT_EQ(read("Caesar IV/Data/CSSavePfad/Amida.cs"), editableScript());
  EXPECT_TRUE(state().Original.Enabled);
}

TEST_F(apply, a_failed_save_leaves_the_script_untouched_and_reads_it_again) {
  startModel();
  std::filesystem::permissions(root() / scenarioFile("Amida.cs"),
                               std::filesystem::perms::owner_read);
  model().setToggles({.NoFire = true});
  model().EinstellenClick();

  ASSERT_FALSE(dialogs.shown.empty());
  EXPECT_EQ(dialogs.shown[0].kind, MessageKind::HandlerError);
  EXPECT_EQ(dialogs.shown[0].text.rfind(
                "Datei \"" + state().ScenarioFolder + "Amida.cs\" kann nicht erstellt werden. ", 0),
            0u)
      << dialogs.shown[0].text;
  EXPECT_EQ(readScenario("Amida.cs"), editableScript());
  // The buffer holds the script as it is on disk again, ready for the next try.
  EXPECT_EQ(state().ScriptLineBuffer->Count(), 23);
  EXPECT_EQ(state().ChangeInfo.Caption, "  editierbar");
  EXPECT_TRUE(state().Einstellen.Enabled);

  std::filesystem::permissions(root() / scenarioFile("Amida.cs"),
                               std::filesystem::perms::owner_all);
  model().setToggles({.NoFire = true});
  model().EinstellenClick();
  EXPECT_EQ(state().ChangeInfo.Caption, "ist editiert");
  EXPECT_EQ(state().ScriptLineBuffer->Count(), 23 + 16);
}

// The box says what the window always said; the system's reason comes with it.
TEST_F(apply, a_save_on_a_full_disk_keeps_the_systems_reason_for_the_box) {
  startModel();
  model().setToggles({.NoFire = true});
  platform::injectWriteFaults(0, kDiskFull);
  model().EinstellenClick();
  platform::injectWriteFaults(-1, 0);

  ASSERT_FALSE(dialogs.shown.empty());
  EXPECT_EQ(dialogs.shown[0].kind, MessageKind::HandlerError);
  EXPECT_EQ(dialogs.shown[0].text, "Stream-Schreibfehler.");
  EXPECT_EQ(dialogs.shown[0].systemReason, platform::systemErrorText(kDiskFull));
  EXPECT_EQ(readScenario("Amida.cs"), editableScript());
}

// The window refuses the edit rather than lose the original: the store here
// is a file, made by an earlier run or by hand.
TEST_F(apply, refuses_while_the_script_has_no_pristine_copy_and_says_why) {
  std::filesystem::remove_all(root() / "Caesar IV/Data/CSSavePfad");
  write("Caesar IV/Data/CSSavePfad", "kein Ordner");
  startModel();
  EXPECT_FALSE(state().Original.Enabled);
  model().setToggles({.NoFire = true});
  model().EinstellenClick();

  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(dialogs.shown[0].kind, MessageKind::HandlerError);
  EXPECT_NE(dialogs.shown[0].text.find("Vom Skript Amida.cs liegt kein Original"),
            std::string::npos)
      << dialogs.shown[0].text;
  EXPECT_EQ(readScenario("Amida.cs"), editableScript());
  EXPECT_EQ(state().ChangeInfo.Caption, "  editierbar");
  EXPECT_EQ(state().ScriptLineBuffer->Count(), 23) << "the script as it is on disk";
}

TEST_F(apply, with_nothing_selected_only_completes_the_store) {
  std::filesystem::remove_all(root() / "Caesar IV/Data/Scenarios");
  std::filesystem::create_directories(root() / "Caesar IV/Data/Scenarios");
  startModel();
  model().EinstellenClick();
  EXPECT_TRUE(dialogs.shown.empty());
  EXPECT_EQ(state().Info.Caption, "Keine Datei ausgewählt");
}

TEST_F(apply, does_nothing_to_a_script_that_is_not_editable) {
  std::string script = editableScript();
  script.replace(script.find("OnScenarioLoad"), 14, "OnScenarioSave");
  write(scenarioFile("Amida.cs"), script);
  startModel();
  EXPECT_FALSE(state().Einstellen.Enabled);
  model().EinstellenClick();
  EXPECT_EQ(readScenario("Amida.cs"), script);
  EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(apply, keeps_the_script_encoding_and_its_mark) {
  addScenario("Roma", editableScript());
  write(scenarioFile("Amida.cs"), "\xEF\xBB\xBF" + editableScript());
  std::u16string utf16 = u"\uFEFF";
  for (const char c : editableScript()) utf16 += static_cast<char16_t>(c);
  addScenario("Syracusae",
              std::string(reinterpret_cast<const char*>(utf16.data()), utf16.size() * 2));
  startModel();
  for (int item = 0; item < 3; ++item) {
    model().CSFilesClick(item);
    model().EinstellenClick();
    EXPECT_EQ(state().ChangeInfo.Caption, "ist editiert") << item;
  }
  const std::string plain = readScenario("Roma.cs");
  EXPECT_EQ(readScenario("Amida.cs"), "\xEF\xBB\xBF" + plain);
  std::string expectedUtf16 = "\xFF\xFE";
  for (const char c : plain) expectedUtf16 += {c, '\0'};
  EXPECT_EQ(readScenario("Syracusae.cs"), expectedUtf16);
}

}  // namespace
}  // namespace glutwacht::testing
