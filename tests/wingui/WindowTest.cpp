// The Win32 window driven as a player drives it: select a row, flip the switches, click the
// buttons.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "WindowFixture.h"
#include "platform/win32/WideText.h"

namespace glutwacht {
namespace {

using platform::utf8FromWide;
using testing::WindowTest;

class window : public WindowTest {};

std::size_t countOf(const std::string& text, std::string_view needle) {
  std::size_t count = 0;
  for (auto at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1)) {
    ++count;
  }
  return count;
}

std::size_t lineCount(const std::string& text) {
  return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

TEST_F(window, opens_on_the_first_script_and_shows_what_the_model_shows) {
  const auto main = start();
  const MainWindowState& state = main->model().state();
  HWND list = main->control("CSFiles");
  ASSERT_EQ(SendMessageW(list, LB_GETCOUNT, 0, 0), 12) << testing::describeBoxes(*main);
  EXPECT_EQ(SendMessageW(list, LB_GETCURSEL, 0, 0), 0);
  EXPECT_EQ(state.CSFiles.ItemIndex, 0);
  EXPECT_EQ(textOf(main->control("Info")), L"Alexandria");
  EXPECT_EQ(utf8FromWide(textOf(main->control("SCNStatus"))), state.SCNStatus.Caption);
  EXPECT_EQ(textOf(main->control("ChangeInfo")), L"  editierbar");
  EXPECT_EQ(textOf(main->control("Einstellen")), L"Einstellungen festlegen");
  EXPECT_EQ(textOf(main->control("Original")), L"Original wieder herstellen");
  EXPECT_TRUE(IsWindowEnabled(main->control("Original")));
  for (const char* name : {"NoFire", "NoGod", "NoPain", "NoWeather"}) {
    EXPECT_FALSE(isOn(*main, name)) << name;
    EXPECT_EQ(textOf(main->control(name)), L"m\u00f6glich") << name;
  }
  EXPECT_TRUE(main->dialogs().shownBoxes().empty()) << testing::describeBoxes(*main);
  EXPECT_EQ(read("documents/Glutwacht.pdf"), "%PDF-1.4 the manual");
}

TEST_F(window, a_first_edit_by_mouse_and_space_bar_writes_the_switches_into_the_script) {
  const auto main = start();
  clickRow(*main, rowOf(*main, L"Londinium.cs"));
  ASSERT_EQ(textOf(main->control("Info")), L"Londinium");
  const std::string original = read(scenario("Londinium.cs"));

  clickSwitch(*main, "NoFire");
  HWND weather = main->control("NoWeather");
  SetFocus(weather);
  pressKey(weather, VK_SPACE);
  EXPECT_TRUE(isOn(*main, "NoFire"));
  EXPECT_EQ(textOf(main->control("NoFire")), L"deaktiviert");
  EXPECT_TRUE(main->model().state().NoWeather.On);

  clickButton(*main, "Einstellen");
  const auto& boxes = main->dialogs().shownBoxes();
  ASSERT_EQ(boxes.size(), 1u) << testing::describeBoxes(*main);
  EXPECT_EQ(boxes[0].caption, L"Informationen");
  EXPECT_EQ(boxes[0].text, L"\r\nDie ge\u00e4nderte Datei wurde erfolgreich geschrieben!\r\n");
  EXPECT_EQ(boxes[0].icon, win::Win32Dialogs::Icon::Information);

  const std::string edited = read(scenario("Londinium.cs"));
  EXPECT_EQ(lineCount(edited), lineCount(original) + 16);
  EXPECT_EQ(countOf(edited, "       game.SetFireCollapse(false);"), 3u);
  EXPECT_EQ(countOf(edited, "       game.SetWeatherActive(false);"), 3u);
  EXPECT_EQ(countOf(edited, "       game.SetGodEvents(true);"), 3u);
  EXPECT_EQ(read(backup("Londinium.cs")), original);
  // The window shows the script as it now stands on disk.
  EXPECT_EQ(textOf(main->control("ChangeInfo")), L"ist editiert");
  EXPECT_EQ(textOf(main->control("Einstellen")), L"  Einstellungen \u00e4ndern");
  EXPECT_EQ(SendMessageW(main->control("CSFiles"), LB_GETCURSEL, 0, 0),
            rowOf(*main, L"Londinium.cs"));
  EXPECT_TRUE(isOn(*main, "NoFire"));
  EXPECT_FALSE(isOn(*main, "NoGod"));
  EXPECT_TRUE(isOn(*main, "NoWeather"));
}

TEST_F(window, a_rewrite_changes_the_setter_lines_in_place) {
  const auto main = start();
  clickRow(*main, rowOf(*main, L"Roma.cs"));
  ASSERT_TRUE(isOn(*main, "NoFire"));
  const std::string before = read(scenario("Roma.cs"));

  clickSwitch(*main, "NoFire");
  clickSwitch(*main, "NoPain");
  clickButton(*main, "Einstellen");

  const std::string after = read(scenario("Roma.cs"));
  EXPECT_EQ(lineCount(after), lineCount(before));
  EXPECT_EQ(countOf(after, "game.SetFireCollapse(true);"), 3u);
  EXPECT_EQ(countOf(after, "game.SetPlagueEvents(false);"), 3u);
  EXPECT_EQ(countOf(after, "game.SetWeatherActive(false);"), 3u);
  EXPECT_FALSE(isOn(*main, "NoFire"));
  EXPECT_TRUE(isOn(*main, "NoPain"));
}

TEST_F(window, restore_answered_yes_puts_the_original_back_and_no_leaves_everything) {
  const auto main = start();
  clickRow(*main, rowOf(*main, L"Alexandria.cs"));
  const std::string original = read(scenario("Alexandria.cs"));
  clickSwitch(*main, "NoGod");
  clickButton(*main, "Einstellen");
  const std::string edited = read(scenario("Alexandria.cs"));
  ASSERT_NE(edited, original);
  main->dialogs().clearShownBoxes();

  main->dialogs().setNextAnswer(win::Win32Dialogs::Answer::No);
  clickButton(*main, "Original");
  ASSERT_EQ(main->dialogs().shownBoxes().size(), 1u) << testing::describeBoxes(*main);
  const auto question = main->dialogs().shownBoxes()[0];
  EXPECT_EQ(question.caption, L"Best\u00e4tigen");
  EXPECT_EQ(
      question.text,
      L"\r\nSoll die ausgew\u00e4hlte Datei wirklich durch das Original ersetzt werden ?\r\n");
  EXPECT_EQ(question.icon, win::Win32Dialogs::Icon::Question);
  EXPECT_EQ(question.buttons, (std::vector<std::wstring>{L"&Ja", L"&Nein"}));
  EXPECT_EQ(question.defaultButton, L"&Ja");
  EXPECT_EQ(read(scenario("Alexandria.cs")), edited);
  EXPECT_TRUE(isOn(*main, "NoGod"));

  main->dialogs().clearShownBoxes();
  main->dialogs().setNextAnswer(win::Win32Dialogs::Answer::ClosedByTitleBar);
  clickButton(*main, "Original");
  ASSERT_EQ(main->dialogs().shownBoxes().size(), 2u) << testing::describeBoxes(*main);
  EXPECT_EQ(main->dialogs().shownBoxes()[1].text,
            L"\r\nDie Originaldatei wurde wieder hergestellt.\r\n");
  EXPECT_EQ(read(scenario("Alexandria.cs")), original);
  EXPECT_FALSE(isOn(*main, "NoGod"));
  EXPECT_EQ(textOf(main->control("ChangeInfo")), L"  editierbar");
}

TEST_F(window, missing_companion_files_and_a_faulty_map_each_raise_their_box) {
  const auto main = start();
  struct Case {
    const wchar_t* entry;
    std::wstring text;
    bool panelVisible;
  };
  const std::wstring folder = platform::wideFromUtf8(gameFolder()) + L"Data\\Scenarios\\";
  const Case cases[] = {
      {L"Caesarea.cs",
       L"Es konnte keine Szenariodatei (Caesarea.scn) gefunden werden. Ohne diese Datei ist das "
       L"Szeanrio nicht lauff\u00e4hig!",
       false},
      {L"Tingis.cs",
       L"Es konnte keine Kartengrafik (Tingis_Color.dds) gefunden werden. Ohne diese Grafik ist "
       L"das Szenario nicht lauff\u00e4hig!",
       false},
      {L"Mediolanum.cs",
       L"Die Grafikdatei " + folder +
           L"Mediolanum_Color.dds ist fehlerhaft! Dies kann im Spiel zu Problemen f\u00fchren.",
       true},
  };
  for (const Case& c : cases) {
    main->dialogs().clearShownBoxes();
    clickRow(*main, rowOf(*main, c.entry));
    const auto& boxes = main->dialogs().shownBoxes();
    ASSERT_EQ(boxes.size(), 1u) << testing::describeBoxes(*main);
    EXPECT_EQ(boxes[0].caption, L"Dateifehler");
    EXPECT_EQ(boxes[0].icon, win::Win32Dialogs::Icon::Error);
    EXPECT_EQ(boxes[0].buttons, std::vector<std::wstring>{L"OK"});
    EXPECT_EQ(boxes[0].text, c.text);
    EXPECT_EQ(IsWindowVisible(main->control("Panel")) != FALSE, c.panelVisible);
    // The script is loaded and analysed all the same.
    EXPECT_EQ(textOf(main->control("Info")), std::wstring(c.entry).substr(0, wcslen(c.entry) - 3));
  }
}

TEST_F(window, an_error_inside_a_handler_shows_the_error_box_and_the_window_goes_on) {
  const auto main = start();
  const int row = rowOf(*main, L"Narona.cs");
  std::filesystem::remove(root() / "game" / "Data" / "Scenarios" / "Narona.cs");
  clickRow(*main, row);
  const auto& boxes = main->dialogs().shownBoxes();
  ASSERT_EQ(boxes.size(), 1u) << testing::describeBoxes(*main);
  EXPECT_EQ(boxes[0].caption, L"Glutwacht 2.3");
  EXPECT_EQ(boxes[0].icon, win::Win32Dialogs::Icon::Error);
  EXPECT_NE(boxes[0].text.find(L"Narona.cs"), std::wstring::npos) << utf8FromWide(boxes[0].text);
  EXPECT_FALSE(main->isClosed());
  // The apply button stays off while the buffer does not hold the selected script.
  EXPECT_FALSE(IsWindowEnabled(main->control("Einstellen")));
  clickRow(*main, rowOf(*main, L"Alexandria.cs"));
  EXPECT_TRUE(IsWindowEnabled(main->control("Einstellen")));
}

TEST_F(window, the_keyboard_selects_by_arrow_keys_and_type_ahead) {
  const auto main = start();
  HWND list = main->control("CSFiles");
  SetFocus(list);
  pressKey(list, VK_DOWN);
  EXPECT_EQ(textOf(main->control("Info")), L"Caesarea");
  main->dialogs().clearShownBoxes();
  typeCharacter(list, L'R');
  EXPECT_EQ(textOf(main->control("Info")), L"Roma");
  EXPECT_EQ(main->model().state().CSFiles.ItemIndex, rowOf(*main, L"Roma.cs"));
}

TEST_F(window, backspace_in_an_empty_list_reports_the_list_index_error) {
  write("empty/Data/Scenarios/readme.txt", "no scripts");
  const auto main = start(environment(path("empty/")));
  HWND list = main->control("CSFiles");
  EXPECT_EQ(SendMessageW(list, LB_GETCOUNT, 0, 0), 0);
  EXPECT_EQ(textOf(main->control("Info")), L"Keine Datei ausgew\u00e4hlt");
  typeCharacter(list, L'\b');
  const auto& boxes = main->dialogs().shownBoxes();
  ASSERT_EQ(boxes.size(), 1u) << testing::describeBoxes(*main);
  EXPECT_EQ(boxes[0].text, L"Listenindex au\u00dferhalb des g\u00fcltigen Bereichs (-1)");
  EXPECT_FALSE(IsWindowEnabled(main->control("Original")));
}

TEST_F(window, quit_and_the_title_bar_close_the_window_without_a_question) {
  const auto main = start();
  clickButton(*main, "Beenden");
  EXPECT_TRUE(main->isClosed());
  EXPECT_TRUE(main->dialogs().shownBoxes().empty());

  const auto second = start();
  SendMessageW(second->handle(), WM_SYSCOMMAND, SC_CLOSE, 0);
  pumpMessages();
  EXPECT_TRUE(second->isClosed());
}

TEST_F(window, a_missing_game_ends_the_start_with_the_registry_message) {
  win::TMain main(environment(path("nowhere/")), {.quitOnClose = false});
  main.dialogs().recordInsteadOfShowing();
  EXPECT_EQ(main.FormCreate(), StartupResult::ExitProgram);
  ASSERT_EQ(main.dialogs().shownBoxes().size(), 1u);
  EXPECT_EQ(main.dialogs().shownBoxes()[0].caption, L"Fehler");
  EXPECT_EQ(main.dialogs().shownBoxes()[0].text,
            L"Es konnten kein Scenarioverzeichnis gefunden werden!\r\n");
}

// The player points to an install no search finds; a folder without the
// scenario folder is refused and the choice offered again.
TEST_F(window, after_the_message_the_player_chooses_the_game_folder) {
  win::TMain main(environment(path("nowhere/")), {.quitOnClose = false});
  main.dialogs().recordInsteadOfShowing();
  main.dialogs().setNextFolder(path("nowhere"));
  main.dialogs().setNextFolder(gameFolder());
  EXPECT_EQ(main.FormCreate(), StartupResult::Completed);
  EXPECT_EQ(main.dialogs().folderChoices(), 2);
  ASSERT_GE(main.dialogs().shownBoxes().size(), 2u) << testing::describeBoxes(main);
  EXPECT_NE(main.dialogs().shownBoxes()[1].text.find(L"Data\\Scenarios"), std::wstring::npos);
  EXPECT_EQ(main.model().state().GameFolder, gameFolder());
  EXPECT_FALSE(main.model().state().CSFiles.Items.empty());
}

}  // namespace
}  // namespace glutwacht
