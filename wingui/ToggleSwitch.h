// The settings panel's on/off switch: a track with a sliding thumb and the state text beside it.
#pragma once

#include <string>

#include "wingui/Windows.h"

namespace glutwacht::win {

// A window class of its own. On means the script switches that kind of event
// off. The player flips it with the mouse or the space bar, and only then does
// the parent hear of it, by BN_CLICKED; BM_SETCHECK from the program reports
// nothing. BM_GETCHECK reads it, WM_SETFONT sets its face, and its window
// text, which the window sets, is the state text it shows.
namespace toggle_switch {

inline constexpr const wchar_t* kClassName = L"GlutwachtToggleSwitch";
// wParam: the text colour (COLORREF).
inline constexpr UINT kSetTextColour = WM_USER + 100;
// wParam: the screen's dots per inch, for the track's size.
inline constexpr UINT kSetDpi = WM_USER + 101;

void registerClass(HINSTANCE instance);

}  // namespace toggle_switch
}  // namespace glutwacht::win
