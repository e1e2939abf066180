// The font step in the Win32 window: the face, size and colour of each control after each install
// result.
#include <gtest/gtest.h>

#include "WindowFixture.h"
#include "platform/win32/WideText.h"
#include "wingui/EmbeddedResources.h"

namespace glutwacht {
namespace {

using testing::WindowTest;

class font_step : public WindowTest {
 protected:
  // The face GDI really uses for the control's font, and the font's height in pixels.
  static std::wstring realisedFace(HWND control) {
    HFONT font = reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0));
    HDC dc = GetDC(control);
    HGDIOBJ old = SelectObject(dc, font);
    wchar_t face[LF_FACESIZE] = {};
    GetTextFaceW(dc, LF_FACESIZE, face);
    SelectObject(dc, old);
    ReleaseDC(control, dc);
    return face;
  }
  static LOGFONTW logFontOf(HWND control) {
    LOGFONTW logFont{};
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)), sizeof(logFont),
               &logFont);
    return logFont;
  }
};

constexpr std::uint32_t kDark = 0x202020;
const std::wstring kDisplay = L"EB Garamond 12";
const std::wstring kFooter = L"EB Garamond 08";
const std::wstring kCalibri = L"Calibri";
const std::wstring kFailure = L"Die vorgesehenen Schriftarten konnten nicht installiert werden!";

TEST_F(font_step, both_fonts_install_from_the_program_and_dress_the_window) {
  const auto main = start(environment(), false);
  main->installFonts();
  EXPECT_EQ(realisedFace(main->control("CSFiles")), kDisplay);
  EXPECT_EQ(realisedFace(main->control("Marmorkreis")), kFooter);
  EXPECT_EQ(main->fontOf("Main"), (win::FontLook{kDisplay, 11, kDark}));
  EXPECT_EQ(main->fontOf("Info"), (win::FontLook{kDisplay, 15, kDark}));
  EXPECT_EQ(main->fontOf("NoGod"), (win::FontLook{kDisplay, 11, kDark}));
  EXPECT_EQ(main->fontOf("Beenden"), (win::FontLook{kDisplay, 11, kDark}));
  EXPECT_EQ(main->fontOf("Marmorkreis"), (win::FontLook{kFooter, 11, kDark}));
  EXPECT_EQ(textOf(main->control("Marmorkreis")), std::wstring(win::kMakersNotice));
  // 11 points at 96 dots per inch.
  EXPECT_EQ(logFontOf(main->control("CSFiles")).lfHeight, -MulDiv(11, main->dpi(), 72));
  EXPECT_EQ(logFontOf(main->control("Info")).lfHeight, -MulDiv(15, main->dpi(), 72));
}

// Handles as the system might return them: installed (> 0), failed (0).
struct FontCase {
  const char* name;
  std::int32_t display;
  std::int32_t script;
  win::FontLook window;
  win::FontLook info;
  win::FontLook footer;
  bool footerFailed;
};

TEST_F(font_step, the_four_cases_give_each_control_its_font) {
  const auto main = start(environment(), false);
  const win::FontLook initial = main->fontOf("Main");
  const FontCase cases[] = {
      {"only the first installed",
       5,
       0,
       {kDisplay, 11, kDark},
       {kDisplay, 15, kDark},
       {kCalibri, 11, kDark},
       true},
      // The footer took its own face before the window fell back, so it
      // keeps the window's initial size and colour.
      {"only the second installed",
       0,
       7,
       {kCalibri, 11, kDark},
       {kCalibri, 15, kDark},
       {kFooter, initial.pointSize, initial.colour},
       false},
      {"neither installed",
       0,
       0,
       {kCalibri, 11, kDark},
       {kCalibri, 15, kDark},
       {kCalibri, 11, kDark},
       true},
  };
  for (const FontCase& c : cases) {
    const auto fresh = start(environment(), false);
    win::forceNextFontInstall(win::EmbeddedFont::Display, c.display);
    win::forceNextFontInstall(win::EmbeddedFont::Footer, c.script);
    fresh->installFonts();
    EXPECT_EQ(fresh->fontOf("Main"), c.window) << c.name;
    EXPECT_EQ(fresh->fontOf("NoPain"), c.window) << c.name;
    EXPECT_EQ(fresh->fontOf("Info"), c.info) << c.name;
    EXPECT_EQ(fresh->fontOf("Marmorkreis"), c.footer) << c.name;
    EXPECT_EQ(textOf(fresh->control("Marmorkreis")),
              c.footerFailed ? kFailure : std::wstring(win::kMakersNotice))
        << c.name;
    const LOGFONTW footer = logFontOf(fresh->control("Marmorkreis"));
    EXPECT_EQ(std::wstring(footer.lfFaceName), c.footer.family) << c.name;
  }
}

TEST_F(font_step, a_negative_handle_sets_neither_the_face_nor_the_fallback) {
  const auto main = start(environment(), false);
  const win::FontLook initial = main->fontOf("Main");
  win::forceNextFontInstall(win::EmbeddedFont::Display, -3);
  win::forceNextFontInstall(win::EmbeddedFont::Footer, -4);
  main->installFonts();
  EXPECT_EQ(main->fontOf("Main"), initial);
  EXPECT_EQ(main->fontOf("Marmorkreis"), initial);
  EXPECT_EQ(textOf(main->control("Marmorkreis")), std::wstring(win::kMakersNotice));
}

}  // namespace
}  // namespace glutwacht
