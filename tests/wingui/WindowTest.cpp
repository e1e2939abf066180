// The Win32 window draws what its controller tells it and hands the player's mouse and keys to it:
// clicks, the selection keys, the type-ahead, Return on a button, the list's focus.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "WindowFixture.h"
#include "platform/win32/WideText.h"
#include "wingui/Screenshot.h"

namespace glutwacht {
namespace {

using layout::ControlId;
using platform::wideFromUtf8;
using testing::WindowTest;

class window : public WindowTest {
 protected:
  static const MainWindowState& state(win::TMain& main) {
    return main.controller().model().state();
  }
  static std::wstring stateDrawn(win::TMain& main, int row) {
    const RowView* view = main.view().row(row);
    return view == nullptr ? std::wstring() : wideFromUtf8(view->state);
  }
  // The list's pixels as the window draws them now.
  static std::vector<std::uint8_t> listPicture(win::TMain& main) {
    int width = 0;
    int height = 0;
    return win::clientPicture(main.control(ControlId::CSFiles), width, height);
  }
};

TEST_F(window, opens_showing_what_it_was_told) {
  const auto main = start();
  HWND list = main->control(ControlId::CSFiles);
  ASSERT_EQ(SendMessageW(list, LB_GETCOUNT, 0, 0), 12) << describeBoxes();
  EXPECT_EQ(SendMessageW(list, LB_GETCURSEL, 0, 0), 0);
  EXPECT_EQ(textOf(main->control("Info")), L"Alexandria");
  EXPECT_EQ(textOf(main->control("SCNStatus")), L"Imperium Kampagne");
  EXPECT_EQ(textOf(main->control("ChangeInfo")), L"  editierbar");
  EXPECT_EQ(textOf(main->control("FeuergefahrLabel")), L"Feuergefahr");
  EXPECT_EQ(textOf(main->control("Einstellen")), L"Einstellungen festlegen");
  EXPECT_EQ(textOf(main->control("Beenden")), L"Beenden");
  EXPECT_TRUE(IsWindowEnabled(main->control("Original")));
  for (const char* name : {"NoFire", "NoGod", "NoPain", "NoWeather"}) {
    EXPECT_FALSE(isOn(*main, name)) << name;
    EXPECT_EQ(textOf(main->control(name)), L"m\u00f6glich") << name;
  }
  EXPECT_TRUE(dialogs.shown.empty()) << describeBoxes();
}

TEST_F(window, a_click_a_switch_and_a_button_reach_the_controller) {
  const auto main = start();
  clickRow(*main, rowOf(*main, L"Londinium.cs"));
  ASSERT_EQ(textOf(main->control("Info")), L"Londinium");
  clickSwitch(*main, "NoFire");
  HWND weather = main->control("NoWeather");
  SetFocus(weather);
  pressKey(weather, VK_SPACE);
  EXPECT_TRUE(isOn(*main, "NoFire"));
  EXPECT_EQ(textOf(main->control("NoFire")), L"deaktiviert");
  clickButton(*main, "Einstellen");
  ASSERT_EQ(dialogs.shown.size(), 1u) << describeBoxes();
  EXPECT_EQ(textOf(main->control("ChangeInfo")), L"ist editiert");
  EXPECT_EQ(textOf(main->control("Einstellen")), L"  Einstellungen \u00e4ndern");
  EXPECT_TRUE(isOn(*main, "NoWeather"));
  EXPECT_NE(read(scenario("Londinium.cs")).find("       game.SetWeatherActive(false);"),
            std::string::npos);
}

// Return on the button with the focus presses it, as on every dialog: the
// dialog manager routes it, as the message loop does.
TEST_F(window, return_presses_the_button_with_the_focus) {
  const auto main = start();
  HWND apply = main->control("Einstellen");
  SetFocus(apply);
  MSG key{apply, WM_KEYDOWN, VK_RETURN, 1, 0, {}};
  EXPECT_TRUE(IsDialogMessageW(main->handle(), &key));
  pumpMessages();
  ASSERT_EQ(dialogs.shown.size(), 1u) << describeBoxes();
  EXPECT_EQ(textOf(main->control("ChangeInfo")), L"ist editiert");
  EXPECT_EQ(GetFocus(), apply);
}

// A box over the window takes the focus while it is open; afterwards the list
// has it again, and the arrow keys go on from the row that warned.
TEST_F(window, after_a_box_the_list_keeps_the_focus_and_the_arrows_go_on) {
  const auto main = start();
  HWND list = main->control(ControlId::CSFiles);
  dialogs.whenShown = [&] { SetFocus(main->handle()); };
  SetFocus(list);
  pressKey(list, VK_DOWN);
  ASSERT_EQ(dialogs.shown.size(), 1u) << describeBoxes();  // Caesarea's scenario file is missing
  EXPECT_EQ(textOf(main->control("Info")), L"Caesarea");
  EXPECT_EQ(stateDrawn(*main, 1), L"Datei fehlt");
  EXPECT_EQ(GetFocus(), list);
  pressKey(GetFocus(), VK_DOWN);
  EXPECT_EQ(textOf(main->control("Info")), L"Carthago");
  EXPECT_EQ(SendMessageW(list, LB_GETCURSEL, 0, 0), 2);
}

TEST_F(window, ctrl_shift_and_ctrl_a_select_several_rows) {
  const auto main = start();
  HWND list = main->control(ControlId::CSFiles);
  clickRow(*main, 3, MK_CONTROL);
  EXPECT_EQ(state(*main).CSFiles.Selected, (std::vector<int>{0, 3}));
  EXPECT_TRUE(main->view().isSelected(0));
  EXPECT_TRUE(main->view().isSelected(3));
  clickRow(*main, 5, MK_SHIFT);
  EXPECT_EQ(state(*main).CSFiles.Selected, (std::vector<int>{3, 4, 5}));
  EXPECT_EQ(SendMessageW(list, LB_GETCURSEL, 0, 0), 5);
  SetFocus(list);
  holdKey(VK_SHIFT, true);
  pressKey(list, VK_DOWN);
  holdKey(VK_SHIFT, false);
  EXPECT_EQ(state(*main).CSFiles.Selected, (std::vector<int>{3, 4, 5, 6}));
  holdKey(VK_CONTROL, true);
  pressKey(list, 'A');
  holdKey(VK_CONTROL, false);
  EXPECT_EQ(state(*main).CSFiles.Selected.size(), 12u);
  EXPECT_TRUE(dialogs.shown.empty()) << describeBoxes();
  clickRow(*main, rowOf(*main, L"Roma.cs"));
  EXPECT_EQ(state(*main).CSFiles.Selected.size(), 1u);
  EXPECT_FALSE(main->view().isSelected(0));
}

// Every row of a batch is drawn with its new state at once, not only the row
// with the focus.
TEST_F(window, after_a_batch_every_row_is_drawn_with_its_new_state) {
  const auto main = start();
  clickRow(*main, rowOf(*main, L"Carthago.cs"));
  clickRow(*main, rowOf(*main, L"Mediolanum.cs"), MK_SHIFT);
  dialogs.shown.clear();
  clickSwitch(*main, "NoWeather");
  const std::vector<std::uint8_t> before = listPicture(*main);
  clickButton(*main, "Einstellen");
  ASSERT_EQ(dialogs.shown.size(), 2u) << describeBoxes();
  UpdateWindow(main->control(ControlId::CSFiles));
  const std::vector<std::uint8_t> after = listPicture(*main);
  RECT row{};
  const auto rowChanged = [&](int index) {
    SendMessageW(main->control(ControlId::CSFiles), LB_GETITEMRECT, static_cast<WPARAM>(index),
                 reinterpret_cast<LPARAM>(&row));
    RECT client{};
    GetClientRect(main->control(ControlId::CSFiles), &client);
    const auto width = static_cast<std::size_t>(client.right);
    for (LONG y = row.top; y < row.bottom; ++y) {
      const std::size_t start = (static_cast<std::size_t>(y) * width) * 4;
      if (!std::equal(before.begin() + static_cast<std::ptrdiff_t>(start),
                      before.begin() + static_cast<std::ptrdiff_t>(start + width * 4),
                      after.begin() + static_cast<std::ptrdiff_t>(start))) {
        return true;
      }
    }
    return false;
  };
  for (const wchar_t* script : {L"Carthago.cs", L"Corduba.cs", L"Gallische K\u00fcste.cs",
                                L"Londinium.cs", L"Mediolanum.cs"}) {
    const int index = rowOf(*main, script);
    EXPECT_EQ(stateDrawn(*main, index), L"ohne Wetter") << platform::utf8FromWide(script);
    EXPECT_TRUE(rowChanged(index)) << platform::utf8FromWide(script);
  }
}

TEST_F(window, the_list_with_the_focus_marks_its_row_also_when_it_is_selected) {
  const auto main = start();
  HWND list = main->control(ControlId::CSFiles);
  const auto lightInFirstRow = [&] {
    int width = 0;
    int height = 0;
    const std::vector<std::uint8_t> picture = win::clientPicture(list, width, height);
    int light = 0;
    for (int x = 0; x < width; ++x) {
      const std::size_t at = static_cast<std::size_t>(x) * 4;  // the row's top edge
      light += picture[at + 2] == 0xF6 && picture[at + 1] == 0xF3 && picture[at] == 0xEC;
    }
    return light;
  };
  SetFocus(main->control("Beenden"));
  pumpMessages();
  EXPECT_EQ(lightInFirstRow(), 0);
  SetFocus(list);
  pumpMessages();
  EXPECT_GT(lightInFirstRow(), 10);
}

TEST_F(window, the_type_ahead_and_backspace_select_through_the_controller) {
  const auto main = start();
  HWND list = main->control(ControlId::CSFiles);
  SetFocus(list);
  typeCharacter(list, L'R');
  EXPECT_EQ(textOf(main->control("Info")), L"Roma");
  EXPECT_EQ(state(*main).CSFiles.ItemIndex, rowOf(*main, L"Roma.cs"));

  write("empty/Data/Scenarios/readme.txt", "no scripts");
  dialogs.shown.clear();
  const auto empty = start(environment(path("empty/")));
  typeCharacter(empty->control(ControlId::CSFiles), L'\b');
  EXPECT_EQ(dialogs.texts(), std::vector<std::string>{"Listenindex au\xC3\x9F"
                                                      "erhalb des g\xC3\xBCltigen Bereichs (-1)"});
}

TEST_F(window, rows_are_worked_out_by_the_timer_after_the_window_is_shown) {
  const auto main = start();
  const auto unknown = [&] {
    const auto& rows = state(*main).CSFiles.Rows;
    return std::count_if(rows.begin(), rows.end(),
                         [](const ListRow& row) { return row.state == RowState::Unknown; });
  };
  for (int tick = 0; tick < 500 && unknown() > 0; ++tick) {
    pumpMessages();
    Sleep(10);
  }
  EXPECT_EQ(unknown(), 0);
  EXPECT_EQ(stateDrawn(*main, rowOf(*main, L"Roma.cs")), L"ohne Feuer, Wetter");
}

// A name longer than its row: the row draws the name as cut, and tells the whole of it.
TEST_F(window, a_long_name_is_drawn_cut_with_its_tooltip) {
  const std::string name = "Die lange Reise des Kaisers von Alexandria nach Londinium";
  for (const char* suffix : {".cs", ".scn", "_Color.dds"}) {
    std::filesystem::copy_file(
        root() / "game/Data/Scenarios" / (std::string("Alexandria") + suffix),
        root() / "game/Data/Scenarios" / (name + suffix));
  }
  const auto main = start();
  const int index = rowOf(*main, wideFromUtf8(name + ".cs"));
  ASSERT_GE(index, 0);
  const RowView* row = main->view().row(index);
  ASSERT_NE(row, nullptr);
  EXPECT_TRUE(row->shownName.ends_with("\xE2\x80\xA6")) << row->shownName;
  EXPECT_EQ(row->toolTip, name + ".cs");
  clickRow(*main, index);
  EXPECT_EQ(main->view().toolTipOf(ControlId::Info), wideFromUtf8(name));
}

TEST_F(window, quit_and_the_title_bar_close_the_window_without_a_question) {
  const auto main = start();
  clickButton(*main, "Beenden");
  EXPECT_TRUE(main->isClosed());
  const auto second = start();
  SendMessageW(second->handle(), WM_SYSCOMMAND, SC_CLOSE, 0);
  pumpMessages();
  EXPECT_TRUE(second->isClosed());
  EXPECT_TRUE(dialogs.shown.empty());
}

}  // namespace
}  // namespace glutwacht
