// The Win32 window's controls where the shared layout puts them, its border, the Tab order and its
// picture.
#include <gtest/gtest.h>

#include <stb/stb_image.h>

#include <memory>

#include "WindowFixture.h"
#include "app/WindowLayout.h"
#include "platform/win32/WideText.h"
#include "wingui/EmbeddedResources.h"
#include "wingui/Screenshot.h"

namespace glutwacht {
namespace {

using testing::WindowTest;

class window_layout : public WindowTest {};

RECT placeInParent(HWND control) {
  RECT rect{};
  GetWindowRect(control, &rect);
  MapWindowPoints(HWND_DESKTOP, GetParent(control), reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

COLORREF pixel(const std::vector<std::uint8_t>& bgrx, int width, int x, int y) {
  const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                          static_cast<std::size_t>(x)) *
                         4;
  return RGB(bgrx[at + 2], bgrx[at + 1], bgrx[at]);
}

TEST_F(window_layout, every_control_stands_where_the_layout_puts_it) {
  const auto main = start(environment(), false);
  ASSERT_EQ(main->dpi(), USER_DEFAULT_SCREEN_DPI);
  for (const layout::Place& place : layout::kPlaces) {
    if (place.kind == layout::ControlKind::Window) continue;
    const std::string name(place.name);
    HWND control = main->control(place.name);
    ASSERT_NE(control, nullptr) << name;
    const HWND parent =
        place.parent == layout::Parent::Main ? main->handle() : main->control("Panel");
    EXPECT_EQ(GetParent(control), parent) << name;
    const RECT rect = placeInParent(control);
    EXPECT_EQ(rect.left, place.rect.left) << name;
    EXPECT_EQ(rect.top, place.rect.top) << name;
    EXPECT_EQ(rect.bottom - rect.top, place.rect.height) << name;
    if (place.kind == layout::ControlKind::ToggleSwitch) {
      // A switch grows to show its whole state text in the window's font.
      EXPECT_GE(rect.right - rect.left, place.rect.width) << name;
    } else {
      EXPECT_EQ(rect.right - rect.left, place.rect.width) << name;
    }
  }
}

TEST_F(window_layout, after_the_font_step_the_switches_show_their_whole_text_within_the_panel) {
  const auto main = start();
  for (const char* name : {"NoFire", "NoGod", "NoPain", "NoWeather"}) {
    const layout::Place* place = layout::findPlace(name);
    ASSERT_NE(place, nullptr);
    const RECT rect = placeInParent(main->control(name));
    EXPECT_EQ(rect.left, place->rect.left) << name;
    EXPECT_EQ(rect.top, place->rect.top) << name;
    EXPECT_GE(rect.right - rect.left, place->rect.width) << name;
    EXPECT_LT(rect.right, layout::rectOf(layout::ControlId::Panel).width) << name;
  }
}

// A move to a monitor of 144 dots per inch: the layout grows by half, the fonts with it.
TEST_F(window_layout, on_another_density_the_layout_and_the_fonts_scale) {
  const auto main = start();
  moveToDensity(*main, 144);
  EXPECT_EQ(main->dpi(), 144);
  for (const char* name : {"CSFiles", "Image2", "Einstellen", "Beenden"}) {
    const layout::Place* place = layout::findPlace(name);
    ASSERT_NE(place, nullptr);
    const RECT rect = placeInParent(main->control(name));
    // Half pixels round up, as MulDiv rounds.
    EXPECT_EQ(rect.left, MulDiv(place->rect.left, 144, 96)) << name;
    EXPECT_EQ(rect.top, MulDiv(place->rect.top, 144, 96)) << name;
    EXPECT_EQ(rect.right - rect.left, MulDiv(place->rect.width, 144, 96)) << name;
  }
  LOGFONTW logFont{};
  GetObjectW(reinterpret_cast<HFONT>(SendMessageW(main->control("Info"), WM_GETFONT, 0, 0)),
             sizeof(logFont), &logFont);
  EXPECT_EQ(logFont.lfHeight, -MulDiv(layout::kInfoFontPointSize, 144, 72));
}

TEST_F(window_layout, the_window_has_a_fixed_border_with_only_the_close_button) {
  const auto main = start();
  RECT client{};
  GetClientRect(main->handle(), &client);
  EXPECT_EQ(client.right, layout::kClientSize.width);
  EXPECT_EQ(client.bottom, layout::kClientSize.height);
  const auto style = static_cast<DWORD>(GetWindowLongPtrW(main->handle(), GWL_STYLE));
  EXPECT_TRUE(style & WS_CAPTION);
  EXPECT_TRUE(style & WS_SYSMENU);
  EXPECT_FALSE(style & WS_THICKFRAME);
  EXPECT_FALSE(style & WS_MINIMIZEBOX);
  EXPECT_FALSE(style & WS_MAXIMIZEBOX);
  EXPECT_EQ(textOf(main->handle()), L"Glutwacht");
}

TEST_F(window_layout, tab_walks_the_controls_in_their_order) {
  const auto main = start();
  HWND focus = main->control("CSFiles");
  for (const layout::ControlId id : layout::kFocusOrder) {
    EXPECT_EQ(focus, main->control(id)) << layout::place(id).name;
    focus = GetNextDlgTabItem(main->handle(), focus, FALSE);
  }
  EXPECT_EQ(focus, main->control("CSFiles"));
}

BOOL CALLBACK findsToolTip(HWND window, LPARAM found) {
  wchar_t name[64] = {};
  GetClassNameW(window, name, 64);
  if (std::wstring(name) == TOOLTIPS_CLASSW) *reinterpret_cast<HWND*>(found) = window;
  return TRUE;
}

TEST_F(window_layout, the_list_has_its_hint) {
  const auto main = start();
  HWND tip = nullptr;
  EnumThreadWindows(GetCurrentThreadId(), findsToolTip, reinterpret_cast<LPARAM>(&tip));
  ASSERT_NE(tip, nullptr);
  wchar_t text[512] = {};
  TTTOOLINFOW tool{};
  tool.cbSize = TTTOOLINFOW_V2_SIZE;
  tool.hwnd = main->handle();
  tool.uId = reinterpret_cast<UINT_PTR>(main->control("CSFiles"));
  tool.lpszText = text;
  SendMessageW(tip, TTM_GETTEXTW, 512, reinterpret_cast<LPARAM>(&tool));
  EXPECT_EQ(std::wstring(text), platform::wideFromUtf8(texts::kListHint));
}

TEST_F(window_layout, the_client_picture_shows_the_lines_the_panel_clips_and_the_controls) {
  const auto main = start();
  int width = 0;
  int height = 0;
  const std::vector<std::uint8_t> picture = win::clientPicture(main->handle(), width, height);
  ASSERT_EQ(width, layout::kClientSize.width);
  ASSERT_EQ(height, layout::kClientSize.height);
  const COLORREF maroon = RGB(128, 0, 0);
  constexpr layout::Rect panel = layout::rectOf(layout::ControlId::Panel);
  constexpr int lineY = panel.top + layout::rectOf(layout::ControlId::Shape1).top + 1;
  EXPECT_EQ(pixel(picture, width, panel.left, lineY), maroon);
  EXPECT_EQ(pixel(picture, width, panel.left + panel.width - 1, lineY), maroon);
  EXPECT_NE(pixel(picture, width, panel.left - 2, lineY), maroon);
  EXPECT_NE(pixel(picture, width, panel.left + panel.width + 1, lineY), maroon);
  constexpr layout::Rect footerLine = layout::rectOf(layout::ControlId::Shape2);
  EXPECT_EQ(pixel(picture, width, footerLine.left, footerLine.top), maroon);
  EXPECT_EQ(pixel(picture, width, footerLine.left + footerLine.width - 1, footerLine.top + 1),
            maroon);
  // The selected row of the list is maroon, the window's face marble.
  constexpr layout::Rect list = layout::rectOf(layout::ControlId::CSFiles);
  EXPECT_EQ(pixel(picture, width, list.left + list.width / 2, list.top + 4), maroon);
  EXPECT_EQ(pixel(picture, width, 2, 2), RGB(0xE4, 0xDF, 0xD3));
}

TEST_F(window_layout, a_button_edge_turns_maroon_under_the_mouse) {
  const auto main = start();
  constexpr layout::Rect quit = layout::rectOf(layout::ControlId::Beenden);
  const auto edge = [&] {
    int width = 0;
    int height = 0;
    const std::vector<std::uint8_t> picture = win::clientPicture(main->handle(), width, height);
    return pixel(picture, width, quit.left, quit.top + quit.height / 2);
  };
  EXPECT_EQ(edge(), RGB(0x9C, 0x7A, 0x3C));  // bronze
  SendMessageW(main->control("Beenden"), WM_MOUSEMOVE, 0, MAKELPARAM(20, 10));
  EXPECT_EQ(edge(), RGB(128, 0, 0));
  SendMessageW(main->control("Beenden"), WM_MOUSELEAVE, 0, 0);
  EXPECT_EQ(edge(), RGB(0x9C, 0x7A, 0x3C));
}

TEST_F(window_layout, a_switch_with_the_keyboard_focus_shows_a_maroon_mark_around_its_text) {
  const auto main = start();
  constexpr layout::Rect panel = layout::rectOf(layout::ControlId::Panel);
  constexpr layout::Rect fire = layout::rectOf(layout::ControlId::NoFire);
  const auto maroonInText = [&] {
    int width = 0;
    int height = 0;
    const std::vector<std::uint8_t> picture = win::clientPicture(main->handle(), width, height);
    int count = 0;
    for (int y = panel.top + fire.top; y < panel.top + fire.top + fire.height; ++y) {
      for (int x = panel.left + fire.left + layout::kSwitchTrackWidth + 1;
           x < panel.left + fire.left + fire.width; ++x) {
        if (pixel(picture, width, x, y) == RGB(128, 0, 0)) ++count;
      }
    }
    return count;
  };
  EXPECT_EQ(maroonInText(), 0);
  SetFocus(main->control("NoFire"));
  pumpMessages();
  EXPECT_GT(maroonInText(), 10);
}

// The faces the program carries are installed and GDI really draws with them, at their size.
TEST_F(window_layout, the_embedded_faces_dress_the_window) {
  const auto main = start();
  const auto realisedFace = [](HWND control) {
    HFONT font = reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0));
    HDC dc = GetDC(control);
    HGDIOBJ old = SelectObject(dc, font);
    wchar_t face[LF_FACESIZE] = {};
    GetTextFaceW(dc, LF_FACESIZE, face);
    SelectObject(dc, old);
    ReleaseDC(control, dc);
    return std::wstring(face);
  };
  const auto height = [](HWND control) {
    LOGFONTW logFont{};
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)), sizeof(logFont),
               &logFont);
    return logFont.lfHeight;
  };
  EXPECT_EQ(realisedFace(main->control("CSFiles")), L"EB Garamond 12");
  EXPECT_EQ(realisedFace(main->control("NoGod")), L"EB Garamond 12");
  EXPECT_EQ(realisedFace(main->control("Marmorkreis")), L"EB Garamond 08");
  EXPECT_EQ(height(main->control("CSFiles")), -MulDiv(11, main->dpi(), 72));
  EXPECT_EQ(height(main->control("Info")), -MulDiv(15, main->dpi(), 72));
  EXPECT_EQ(textOf(main->control("Marmorkreis")).find(L"Die vorgesehenen"), std::wstring::npos);
}

TEST_F(window_layout, the_program_saves_its_demo_window_as_a_picture_of_the_client_size) {
  std::wstring program = platform::wideFromUtf8(GLUTWACHT_WINDOW_PROGRAM);
  if (program.starts_with(L"/")) program = L"Z:" + program;  // the build tree seen from Wine
  std::replace(program.begin(), program.end(), L'/', L'\\');
  const std::wstring picture = platform::wideFromUtf8(path("window.png"));
  std::wstring commandLine = L"\"" + program + L"\" --demo --screenshot \"" + picture + L"\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION process{};
  ASSERT_TRUE(CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                             nullptr, &startup, &process))
      << GetLastError();
  ASSERT_EQ(WaitForSingleObject(process.hProcess, 120000), WAIT_OBJECT_0);
  DWORD status = 1;
  GetExitCodeProcess(process.hProcess, &status);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  ASSERT_EQ(status, 0u);

  const std::string png = read("window.png");
  int width = 0;
  int height = 0;
  int channels = 0;
  stbi_uc* pixels =
      stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(png.data()),
                            static_cast<int>(png.size()), &width, &height, &channels, 3);
  ASSERT_NE(pixels, nullptr);
  EXPECT_EQ(width, layout::kClientSize.width);
  EXPECT_EQ(height, layout::kClientSize.height);
  constexpr layout::Rect footerLine = layout::rectOf(layout::ControlId::Shape2);
  const std::size_t at =
      (static_cast<std::size_t>(footerLine.top) * static_cast<std::size_t>(width) +
       static_cast<std::size_t>(footerLine.left + 10)) *
      3;
  EXPECT_EQ(pixels[at], 128);
  EXPECT_EQ(pixels[at + 1], 0);
  stbi_image_free(pixels);
}

}  // namespace
}  // namespace glutwacht
