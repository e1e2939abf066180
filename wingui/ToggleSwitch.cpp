// The settings panel's on/off switch: a track with a sliding thumb and the state text beside it.
#include "wingui/ToggleSwitch.h"

#include <memory>

#include "app/WindowLayout.h"
#include "wingui/C4Paint.h"
#include "wingui/WindowText.h"

namespace glutwacht::win::toggle_switch {
namespace {

struct SwitchState {
  bool on = true;
  bool pressed = false;
  HFONT font = nullptr;
  COLORREF textColour = GetSysColor(COLOR_WINDOWTEXT);
  int dpi = USER_DEFAULT_SCREEN_DPI;
};

SwitchState* stateOf(HWND window) {
  return reinterpret_cast<SwitchState*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

void setOn(HWND window, SwitchState& state, bool on) {
  state.on = on;
  InvalidateRect(window, nullptr, TRUE);
}

void flipByPlayer(HWND window, SwitchState& state) {
  setOn(window, state, !state.on);
  SendMessageW(GetParent(window), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(window), BN_CLICKED),
               reinterpret_cast<LPARAM>(window));
}

void paint(HWND window, const SwitchState& state, HDC dc) {
  RECT client{};
  GetClientRect(window, &client);
  fillRect(dc, client, gdiColour(layout::colour::kMarble));
  const Scale scale{state.dpi};
  const bool enabled = IsWindowEnabled(window) != FALSE;
  drawSwitchTrack(dc, client, state.on, enabled, scale);

  RECT text = client;
  text.left += scale(layout::kSwitchTrackWidth + layout::kSwitchTextSpacing);
  const std::wstring caption = windowText(window);
  HGDIOBJ old =
      SelectObject(dc, state.font != nullptr ? state.font : GetStockObject(DEFAULT_GUI_FONT));
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, enabled ? state.textColour : gdiColour(layout::colour::kDisabledText));
  DrawTextW(dc, caption.c_str(), -1, &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  if (GetFocus() == window) {
    RECT bounds = text;
    DrawTextW(dc, caption.c_str(), -1, &bounds,
              DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_CALCRECT);
    const int height = bounds.bottom - bounds.top;
    bounds.top = text.top + (text.bottom - text.top - height) / 2;
    bounds.bottom = bounds.top + height;
    InflateRect(&bounds, 2, 0);
    IntersectRect(&bounds, &bounds, &client);
    drawFocusMark(dc, bounds);
  }
  SelectObject(dc, old);
}

LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  SwitchState* state = stateOf(window);
  switch (message) {
    case WM_NCCREATE: {
      auto owned = std::make_unique<SwitchState>();
      SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(owned.release()));
      break;
    }
    case WM_NCDESTROY:
      delete state;
      SetWindowLongPtrW(window, GWLP_USERDATA, 0);
      break;
    case BM_GETCHECK:
      return state->on ? BST_CHECKED : BST_UNCHECKED;
    case BM_SETCHECK:
      if ((wParam == BST_CHECKED) != state->on) setOn(window, *state, wParam == BST_CHECKED);
      return 0;
    case WM_SETFONT:
      state->font = reinterpret_cast<HFONT>(wParam);
      if (LOWORD(lParam) != 0) InvalidateRect(window, nullptr, TRUE);
      return 0;
    case WM_SETTEXT: {
      // The window gives the state text; it shows at once.
      const LRESULT result = DefWindowProcW(window, message, wParam, lParam);
      InvalidateRect(window, nullptr, TRUE);
      return result;
    }
    case WM_GETFONT:
      return reinterpret_cast<LRESULT>(state->font);
    case kSetTextColour:
      state->textColour = static_cast<COLORREF>(wParam);
      InvalidateRect(window, nullptr, TRUE);
      return 0;
    case kSetDpi:
      state->dpi = static_cast<int>(wParam);
      InvalidateRect(window, nullptr, TRUE);
      return 0;
    case WM_LBUTTONDOWN:
      SetFocus(window);
      SetCapture(window);
      state->pressed = true;
      return 0;
    case WM_LBUTTONUP:
      if (state->pressed) {
        state->pressed = false;
        ReleaseCapture();
        RECT client{};
        GetClientRect(window, &client);
        const POINT at{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
        if (PtInRect(&client, at)) flipByPlayer(window, *state);
      }
      return 0;
    case WM_CAPTURECHANGED:
      state->pressed = false;
      return 0;
    case WM_KEYDOWN:
      if (wParam == VK_SPACE) {
        if ((lParam & (1 << 30)) == 0) flipByPlayer(window, *state);  // not on auto-repeat
        return 0;
      }
      break;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case WM_ENABLE:
      InvalidateRect(window, nullptr, TRUE);
      return 0;
    case WM_ERASEBKGND:
      return 1;
    case WM_PAINT: {
      PAINTSTRUCT paintStruct{};
      HDC dc = BeginPaint(window, &paintStruct);
      paint(window, *state, dc);
      EndPaint(window, &paintStruct);
      return 0;
    }
    case WM_PRINTCLIENT:
      paint(window, *state, reinterpret_cast<HDC>(wParam));
      return 0;
    default:
      break;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

void registerClass(HINSTANCE instance) {
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof(windowClass);
  windowClass.style = CS_HREDRAW | CS_VREDRAW;
  windowClass.lpfnWndProc = windowProc;
  windowClass.hInstance = instance;
  windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  windowClass.lpszClassName = kClassName;
  RegisterClassExW(&windowClass);
}

}  // namespace glutwacht::win::toggle_switch
