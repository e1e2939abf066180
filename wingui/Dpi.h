// The density of the screen the window stands on, and the frame that gives it the layout's client
// area there.
#pragma once

#include "wingui/C4Paint.h"
#include "wingui/Windows.h"

namespace glutwacht::win {

// The window's frame and caption, as the window is made: fixed size, close button only.
inline constexpr DWORD kMainStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
inline constexpr DWORD kMainExtendedStyle = WS_EX_CONTROLPARENT;

int systemDpi();
// The window's own density where the system tells it (each monitor its own), else the system's.
int windowDpi(HWND window);
// The outer size of a window whose client area is the layout's at `scale`.
SIZE frameSizeFor(Scale scale);

}  // namespace glutwacht::win
