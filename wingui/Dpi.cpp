// The screen's density as the system tells it, on every Windows the program runs on.
#include "wingui/Dpi.h"

#include "app/WindowLayout.h"

namespace glutwacht::win {
namespace {

// Where the system is new enough, the window follows each monitor's density.
using GetDpiForWindowFunction = UINT(WINAPI*)(HWND);
using AdjustForDpiFunction = BOOL(WINAPI*)(LPRECT, DWORD, BOOL, DWORD, UINT);

template <typename Function>
Function user32Function(const char* name) {
  HMODULE user32 = GetModuleHandleW(L"user32.dll");
  if (user32 == nullptr) return nullptr;
  return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(user32, name)));
}

}  // namespace

int systemDpi() {
  HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  return dpi > 0 ? dpi : USER_DEFAULT_SCREEN_DPI;
}

int windowDpi(HWND window) {
  static const auto getDpiForWindow = user32Function<GetDpiForWindowFunction>("GetDpiForWindow");
  if (getDpiForWindow != nullptr) {
    const UINT dpi = getDpiForWindow(window);
    if (dpi != 0) return static_cast<int>(dpi);
  }
  return systemDpi();
}

SIZE frameSizeFor(Scale scale) {
  RECT frame{0, 0, scale(layout::kClientSize.width), scale(layout::kClientSize.height)};
  static const auto adjustForDpi = user32Function<AdjustForDpiFunction>("AdjustWindowRectExForDpi");
  if (adjustForDpi != nullptr) {
    adjustForDpi(&frame, kMainStyle, FALSE, kMainExtendedStyle, static_cast<UINT>(scale.dpi));
  } else {
    AdjustWindowRectEx(&frame, kMainStyle, FALSE, kMainExtendedStyle);
  }
  return {frame.right - frame.left, frame.bottom - frame.top};
}

}  // namespace glutwacht::win
