// The style "C4" drawn with GDI, in the colours the Linux window uses.
#pragma once

#include <cstdint>
#include <string>

#include "app/WindowLayout.h"
#include "wingui/Windows.h"

namespace glutwacht::win {

// A colour of the shared layout (0xRRGGBB) as GDI takes it.
constexpr COLORREF gdiColour(std::uint32_t rgb) {
  return RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

// Lengths of the layout, given at 96 dots per inch, on a screen of `dpi`.
struct Scale {
  int dpi = USER_DEFAULT_SCREEN_DPI;
  int operator()(int length) const { return MulDiv(length, dpi, USER_DEFAULT_SCREEN_DPI); }
};

void fillRect(HDC dc, const RECT& rect, COLORREF colour);

struct ButtonLook {
  bool enabled = true;
  bool pressed = false;
  bool focused = false;
  bool hovered = false;
};

// Push buttons: a marble slab with a bronze edge; the edge turns maroon under
// the mouse and with the keyboard focus, and the slab sinks when pressed.
void drawButton(HDC dc, const RECT& rect, const ButtonLook& look, const std::wstring& caption,
                HFONT font, COLORREF textColour, Scale scale);

// The list's sunken three-dimensional edge, two pixels deep, in marble shades.
void drawSunkenFrame(HDC dc, const RECT& rect);

// The settings switch: a track in a silver frame with a maroon thumb, on the right when on.
void drawSwitchTrack(HDC dc, const RECT& track, bool on, bool enabled, Scale scale);

// The dotted frame that marks the keyboard focus on a switch or a list row:
// maroon, or on a maroon selected row the light marble of its text.
void drawFocusMark(HDC dc, const RECT& rect, COLORREF colour = gdiColour(layout::colour::kMaroon));

}  // namespace glutwacht::win
