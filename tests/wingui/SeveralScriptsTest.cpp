// The Win32 window's list: each script's state beside its name, several rows at once, a name too
// long for its place, and where the keyboard focus goes after an apply.
#include <gtest/gtest.h>

#include <filesystem>

#include "WindowFixture.h"
#include "platform/win32/WideText.h"

namespace glutwacht {
namespace {

using platform::utf8FromWide;
using testing::WindowTest;

class window_list : public WindowTest {
 protected:
  static std::size_t unknownRows(const win::TMain& main) {
    std::size_t unknown = 0;
    for (const ListRow& row : main.model().state().CSFiles.Rows) {
      unknown += row.state == RowState::Unknown;
    }
    return unknown;
  }
};

TEST_F(window_list, works_the_row_states_out_after_the_window_is_shown) {
  const auto main = start();
  for (int tick = 0; tick < 500 && unknownRows(*main) > 0; ++tick) {
    pumpMessages();
    Sleep(10);
  }
  EXPECT_EQ(unknownRows(*main), 0u);
  const auto& rows = main->model().state().CSFiles.Rows;
  EXPECT_EQ(rowStateText(rows.at(static_cast<std::size_t>(rowOf(*main, L"Roma.cs")))),
            "ohne Feuer, Wetter");
  EXPECT_EQ(rowStateText(rows.at(static_cast<std::size_t>(rowOf(*main, L"Tingis.cs")))),
            "Datei fehlt");
  EXPECT_TRUE(main->dialogs().shownBoxes().empty()) << testing::describeBoxes(*main);
}

TEST_F(window_list, selects_several_rows_with_ctrl_shift_and_ctrl_a) {
  const auto main = start();
  const MainWindowState& state = main->model().state();
  clickRow(*main, 3, MK_CONTROL);
  EXPECT_EQ(state.CSFiles.Selected, (std::vector<int>{0, 3}));
  EXPECT_EQ(textOf(main->control("Info")), L"2 Skripte ausgew\u00e4hlt");
  clickRow(*main, 5, MK_SHIFT);
  EXPECT_EQ(state.CSFiles.Selected, (std::vector<int>{3, 4, 5}));
  EXPECT_EQ(SendMessageW(main->control("CSFiles"), LB_GETCURSEL, 0, 0), 5);

  HWND list = main->control("CSFiles");
  SetFocus(list);
  holdKey(VK_CONTROL, true);
  pressKey(list, 'A');
  holdKey(VK_CONTROL, false);
  EXPECT_EQ(state.CSFiles.Selected.size(), 12u);
  EXPECT_EQ(textOf(main->control("Info")), L"12 Skripte ausgew\u00e4hlt");
  EXPECT_TRUE(IsWindowVisible(main->control("Panel")));
  EXPECT_TRUE(IsWindowEnabled(main->control("Einstellen")));
  // Scenarios with a missing file warn only when selected alone.
  EXPECT_TRUE(main->dialogs().shownBoxes().empty()) << testing::describeBoxes(*main);

  holdKey(VK_SHIFT, true);
  pressKey(list, VK_UP);
  holdKey(VK_SHIFT, false);
  EXPECT_GT(state.CSFiles.Selected.size(), 1u);

  clickRow(*main, rowOf(*main, L"Roma.cs"));
  EXPECT_EQ(state.CSFiles.Selected.size(), 1u);
  EXPECT_EQ(textOf(main->control("Info")), L"Roma");
}

TEST_F(window_list, applies_to_several_after_one_question_and_keeps_the_focus_on_the_button) {
  const auto main = start();
  clickRow(*main, rowOf(*main, L"Gallische K\u00fcste.cs"), MK_CONTROL);
  clickRow(*main, rowOf(*main, L"Londinium.cs"), MK_CONTROL);
  clickSwitch(*main, "NoWeather");
  HWND apply = main->control("Einstellen");
  SetFocus(apply);
  pressKey(apply, VK_SPACE);

  const auto& boxes = main->dialogs().shownBoxes();
  ASSERT_EQ(boxes.size(), 2u) << testing::describeBoxes(*main);
  EXPECT_EQ(boxes[0].text, L"\r\nEinstellungen f\u00fcr 3 Skripte festlegen?\r\n");
  EXPECT_EQ(boxes[1].text.rfind(L"\r\n3 von 3 Skripten wurden ge\u00e4ndert.", 0), 0u)
      << utf8FromWide(boxes[1].text);
  for (const char* script : {"Alexandria.cs", "Gallische K\xC3\xBCste.cs", "Londinium.cs"}) {
    EXPECT_NE(read(scenario(script)).find("       game.SetWeatherActive(false);"),
              std::string::npos)
        << script;
  }
  EXPECT_EQ(GetFocus(), apply);
}

// Space right after an apply applies again; it never reaches "Original wieder herstellen".
TEST_F(window_list, the_focus_stays_on_the_apply_button_after_an_apply) {
  const auto main = start();
  HWND apply = main->control("Einstellen");
  SetFocus(apply);
  pressKey(apply, VK_SPACE);
  EXPECT_EQ(textOf(main->control("ChangeInfo")), L"ist editiert");
  EXPECT_EQ(GetFocus(), apply);
  pressKey(GetFocus(), VK_SPACE);
  const auto& boxes = main->dialogs().shownBoxes();
  ASSERT_EQ(boxes.size(), 2u) << testing::describeBoxes(*main);
  EXPECT_EQ(boxes[1].caption, L"Informationen");
}

TEST_F(window_list, a_long_name_shows_whole_lines_then_an_ellipsis_and_its_tooltip) {
  const std::string name = "Die lange Reise des Kaisers von Alexandria nach Londinium";
  for (const char* suffix : {".cs", ".scn", "_Color.dds"}) {
    std::filesystem::copy_file(
        root() / "game/Data/Scenarios" / (std::string("Alexandria") + suffix),
        root() / "game/Data/Scenarios" / (name + suffix));
  }
  const auto main = start();
  const int row = rowOf(*main, platform::wideFromUtf8(name + ".cs"));
  ASSERT_GE(row, 0);
  clickRow(*main, row);

  const std::vector<std::wstring> lines = main->shownLines("Info");
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines.back().back(), L'\u2026');
  EXPECT_EQ(platform::wideFromUtf8(name).rfind(lines.front(), 0), 0u);
  EXPECT_EQ(main->toolTipOf("Info"), platform::wideFromUtf8(name));

  const std::wstring shown = main->shownName(row);
  EXPECT_EQ(shown.back(), L'\u2026');
  EXPECT_EQ(main->rowToolTip(row), platform::wideFromUtf8(name + ".cs"));
  EXPECT_EQ(main->shownName(rowOf(*main, L"Roma.cs")), L"Roma.cs");
  EXPECT_EQ(main->rowToolTip(rowOf(*main, L"Roma.cs")).rfind(L"Alle CS Dateien", 0), 0u);
  EXPECT_EQ(main->toolTipOf("SCNStatus"), L"");
}

}  // namespace
}  // namespace glutwacht
