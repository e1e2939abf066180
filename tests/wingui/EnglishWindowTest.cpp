// The English window in the Win32 painter: the player's road through it speaks English, and every
// English text fits its control in the control's own font, at 96 dpi and at twice that.
#include <gtest/gtest.h>

#include <string>

#include "WindowFixture.h"
#include "app/WindowLayout.h"
#include "platform/win32/WideText.h"
#include "support/GermanWords.h"
#include "text/Catalog.h"

namespace glutwacht {
namespace {

using layout::ControlId;
using platform::utf8FromWide;
using testing::germanLeftIn;
using testing::WindowTest;

class english_window : public WindowTest {
 protected:
  english_window() { setLanguage(Language::English); }
  ~english_window() override { setLanguage(Language::German); }

  // The pixels a text needs in the control's own font.
  static int widthNeeded(HWND control, const std::wstring& text) {
    HDC dc = GetDC(control);
    const auto font = reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0));
    const HGDIOBJ old = SelectObject(dc, font);
    SIZE size{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    SelectObject(dc, old);
    ReleaseDC(control, dc);
    return size.cx;
  }

  // No label elided (the controller cuts a text that does not fit with "…"), no button caption
  // wider than its face, and no German in any control.
  void expectEveryTextWholeAndEnglish(win::TMain& main, const std::string& where) {
    for (const layout::Place& place : layout::kPlaces) {
      if (place.kind == layout::ControlKind::Window) continue;
      const std::string name(place.name);
      HWND control = main.control(place.name);
      const std::wstring text = textOf(control);
      // The scenario's name is the game's own, in its language, and may be long.
      if (place.id == ControlId::Info || place.id == ControlId::CSFiles) continue;
      EXPECT_EQ(germanLeftIn(utf8FromWide(text)), "") << name << " at " << where;
      if (place.kind == layout::ControlKind::Label) {
        EXPECT_EQ(text.find(L'\u2026'), std::wstring::npos)
            << name << " cut at " << where << ": " << utf8FromWide(text);
      } else if (place.kind == layout::ControlKind::PushButton) {
        RECT face{};
        GetClientRect(control, &face);
        EXPECT_LE(widthNeeded(control, text), face.right - face.left)
            << name << " \"" << utf8FromWide(text) << "\" at " << where;
      }
    }
  }

  void walkEveryScenario(win::TMain& main, const std::string& where) {
    const auto rows = static_cast<int>(SendMessageW(main.control("CSFiles"), LB_GETCOUNT, 0, 0));
    ASSERT_EQ(rows, 12);
    for (int row = 0; row < rows; ++row) {
      clickRow(main, row);
      expectEveryTextWholeAndEnglish(main, where + ", row " + std::to_string(row));
    }
  }

  void expectNoGermanBox() const {
    for (const Message& box : dialogs.shown) {
      EXPECT_EQ(germanLeftIn(box.caption + box.text), "") << box.caption << ": " << box.text;
    }
  }
};

TEST_F(english_window, the_players_road_speaks_english) {
  const auto main = start();
  EXPECT_EQ(textOf(main->control("SCNStatus")), L"Empire campaign");
  EXPECT_EQ(textOf(main->control("FeuergefahrLabel")), L"Fire risk");
  EXPECT_EQ(textOf(main->control("Einstellen")), L"Apply settings");
  EXPECT_EQ(textOf(main->control("Original")), L"Restore original");
  EXPECT_EQ(textOf(main->control("Beenden")), L"Exit");
  EXPECT_EQ(textOf(main->control("NoFire")), L"allowed");

  clickRow(*main, rowOf(*main, L"Londinium.cs"));
  clickSwitch(*main, "NoFire");
  EXPECT_EQ(textOf(main->control("NoFire")), L"disabled");
  clickButton(*main, "Einstellen");
  ASSERT_EQ(dialogs.texts(), std::vector<std::string>{"\r\nThe changed file was written.\r\n"});
  EXPECT_EQ(textOf(main->control("ChangeInfo")), L"is edited");
  EXPECT_EQ(textOf(main->control("Einstellen")), L"  Change settings");

  dialogs.answers.push_back(true);
  clickButton(*main, "Original");
  ASSERT_EQ(dialogs.shown.size(), 3u) << describeBoxes();
  EXPECT_EQ(dialogs.shown[2].text, "\r\nThe original file was restored.\r\n");
  expectEveryTextWholeAndEnglish(*main, "after a restore");
  expectNoGermanBox();
}

TEST_F(english_window, every_text_fits_at_96_and_at_192_dpi) {
  const auto main = start();
  walkEveryScenario(*main, "96 dpi");

  moveToDensity(*main, 192);
  ASSERT_EQ(main->dpi(), 192);
  walkEveryScenario(*main, "192 dpi");

  // After an edit the button says what a rewrite does.
  clickRow(*main, rowOf(*main, L"Londinium.cs"));
  clickSwitch(*main, "NoWeather");
  clickButton(*main, "Einstellen");
  expectEveryTextWholeAndEnglish(*main, "192 dpi, after an edit");
  expectNoGermanBox();
}

}  // namespace
}  // namespace glutwacht
