// A picture of a window's client area as drawn now, children included, also where the window is
// not on the screen.
#pragma once

#include <cstdint>
#include <vector>

#include "wingui/Windows.h"

namespace glutwacht::win {

// 32-bit pixels (blue, green, red, unused), top row first.
std::vector<std::uint8_t> clientPicture(HWND window, int& width, int& height);

}  // namespace glutwacht::win
