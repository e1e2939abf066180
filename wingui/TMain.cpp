// The window Main on Windows: its controls made from the layout table, its messages handed to the
// controller.
#include "wingui/TMain.h"

#include <algorithm>
#include <utility>

#include "app/Texts.h"
#include "platform/win32/WideText.h"
#include "wingui/Dpi.h"
#include "wingui/EmbeddedResources.h"
#include "wingui/ToggleSwitch.h"

namespace glutwacht::win {
namespace {

using layout::ControlId;
using layout::ControlKind;

constexpr const wchar_t* kMainClass = L"GlutwachtMain";
constexpr const wchar_t* kPanelClass = L"GlutwachtPanel";
constexpr int kFirstControlId = 100;
// The timer that works the list's row states out after the window is shown, a
// few rows a tick: short enough that the window stays responsive.
constexpr UINT_PTR kRowTimer = 1;

TMain* ownerOf(HWND window) {
  return reinterpret_cast<TMain*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  TMain* owner = ownerOf(window);
  if (owner == nullptr) return DefWindowProcW(window, message, wParam, lParam);
  return owner->handleMessage(window, message, wParam, lParam);
}

LRESULT CALLBACK buttonProc(HWND button, UINT message, WPARAM wParam, LPARAM lParam,
                            UINT_PTR /*id*/, DWORD_PTR owner) {
  return reinterpret_cast<TMain*>(owner)->handleButtonMessage(button, message, wParam, lParam);
}

LRESULT CALLBACK listProc(HWND list, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR /*id*/,
                          DWORD_PTR owner) {
  if (message == WM_NCDESTROY) RemoveWindowSubclass(list, listProc, 1);
  return reinterpret_cast<TMain*>(owner)->handleListMessage(list, message, wParam, lParam);
}

struct ControlClass {
  const wchar_t* name;
  DWORD style;
  DWORD extendedStyle;
};

ControlClass classOf(ControlKind kind) {
  switch (kind) {
    case ControlKind::ListBox:
      return {L"LISTBOX",
              LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL |
                  WS_TABSTOP,
              WS_EX_CLIENTEDGE};
    case ControlKind::Label:
      // SS_NOTIFY lets the tooltip see the mouse over the label.
      return {L"STATIC", SS_OWNERDRAW | SS_NOTIFY, 0};
    case ControlKind::Panel:
      return {kPanelClass, WS_CLIPCHILDREN, WS_EX_CONTROLPARENT};
    case ControlKind::PushButton:
      return {L"BUTTON", BS_OWNERDRAW | WS_TABSTOP, 0};
    case ControlKind::ToggleSwitch:
      return {toggle_switch::kClassName, WS_TABSTOP, 0};
    case ControlKind::Picture:
    case ControlKind::Line:
    case ControlKind::Window:
      break;
  }
  return {L"STATIC", SS_OWNERDRAW, 0};
}

}  // namespace

void registerWindowClasses(HINSTANCE instance) {
  INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES};
  InitCommonControlsEx(&controls);

  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof(windowClass);
  windowClass.lpfnWndProc = windowProc;
  windowClass.hInstance = instance;
  windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  windowClass.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(1));
  windowClass.hIconSm = static_cast<HICON>(
      LoadImageW(instance, MAKEINTRESOURCEW(1), IMAGE_ICON, GetSystemMetrics(SM_CXSMICON),
                 GetSystemMetrics(SM_CYSMICON), LR_DEFAULTCOLOR));
  windowClass.lpszClassName = kMainClass;
  RegisterClassExW(&windowClass);

  windowClass.hIcon = nullptr;
  windowClass.hIconSm = nullptr;
  windowClass.lpszClassName = kPanelClass;
  RegisterClassExW(&windowClass);

  toggle_switch::registerClass(instance);
}

TMain::TMain(ProgramEnvironment environment, Dialogs& dialogs, Options options)
    : m_options(options), m_scale{systemDpi()} {
  m_background = CreateSolidBrush(gdiColour(layout::colour::kMarble));
  m_logo = decodePicture(logoBytes());
  m_placeholder = decodePicture(placeholderBytes());
  m_view = std::make_unique<TMainView>(*this);

  const SIZE frame = frameSizeFor(m_scale);
  const std::wstring caption = platform::wideFromUtf8(texts::kWindowCaption);
  m_window = CreateWindowExW(kMainExtendedStyle, kMainClass, caption.c_str(), kMainStyle,
                             CW_USEDEFAULT, CW_USEDEFAULT, frame.cx, frame.cy, nullptr, nullptr,
                             GetModuleHandleW(nullptr), this);
  // Without its window the program cannot go on: it ends as on any other fault.
  if (m_window == nullptr) std::terminate();
  m_controls[static_cast<std::size_t>(ControlId::Main)] = m_window;
  createControls();
  createToolTip();
  const int dpi = windowDpi(m_window);
  if (dpi != m_scale.dpi) {
    changeDpi(dpi, nullptr);
  } else {
    placeControls();
    applyFonts();
  }
  m_controller.emplace(*m_view, dialogs, std::move(environment));
  SetFocus(control(ControlId::CSFiles));
}

TMain::~TMain() {
  if (m_window != nullptr) {
    m_options.quitOnClose = false;
    DestroyWindow(m_window);
  }
  DeleteObject(m_background);
}

HWND TMain::control(ControlId id) const {
  return m_controls[static_cast<std::size_t>(id)];
}

HWND TMain::control(std::string_view name) const {
  const layout::Place* place = layout::findPlace(name);
  return place == nullptr ? nullptr : control(place->id);
}

// The order of creation is the order the Tab key walks: the controls that take
// the focus first, in their order, each panel's before it is left.
void TMain::createControls() {
  for (const ControlId id : layout::kFocusOrder) {
    const layout::Place& place = layout::place(id);
    if (place.parent == layout::Parent::Panel && control(ControlId::Panel) == nullptr) {
      createControl(layout::place(ControlId::Panel));
    }
    createControl(place);
  }
  for (const layout::Place& place : layout::kPlaces) {
    if (control(place.id) == nullptr) createControl(place);
  }
}

void TMain::createControl(const layout::Place& place) {
  const ControlClass kind = classOf(place.kind);
  HWND parent = place.parent == layout::Parent::Panel ? control(ControlId::Panel) : m_window;
  const auto id = kFirstControlId + static_cast<int>(place.id);
  HWND child = CreateWindowExW(
      kind.extendedStyle, kind.name, L"", WS_CHILD | WS_VISIBLE | kind.style, 0, 0, 0, 0, parent,
      reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), this);
  m_controls[static_cast<std::size_t>(place.id)] = child;
  m_ids.emplace(child, place.id);
  if (place.kind == ControlKind::PushButton) {
    SetWindowSubclass(child, buttonProc, 1, reinterpret_cast<DWORD_PTR>(this));
  } else if (place.kind == ControlKind::ListBox) {
    SetWindowSubclass(child, listProc, 1, reinterpret_cast<DWORD_PTR>(this));
  }
}

// Each asks for its text when it shows (showToolTipText): the list a row's, the
// labels theirs when they are cut short.
void TMain::createToolTip() {
  m_toolTip = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                              WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT, CW_USEDEFAULT,
                              CW_USEDEFAULT, CW_USEDEFAULT, m_window, nullptr,
                              GetModuleHandleW(nullptr), nullptr);
  for (const layout::Place& place : layout::kPlaces) {
    if (place.kind != ControlKind::Label && place.kind != ControlKind::ListBox) continue;
    TTTOOLINFOW tool{};
    tool.cbSize = TTTOOLINFOW_V2_SIZE;
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = m_window;
    tool.uId = reinterpret_cast<UINT_PTR>(control(place.id));
    tool.lpszText = LPSTR_TEXTCALLBACKW;
    SendMessageW(m_toolTip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
  }
}

void TMain::centreOnScreen() {
  RECT frame{};
  GetWindowRect(m_window, &frame);
  MONITORINFO monitor{};
  monitor.cbSize = sizeof(monitor);
  GetMonitorInfoW(MonitorFromWindow(m_window, MONITOR_DEFAULTTOPRIMARY), &monitor);
  const RECT& work = monitor.rcWork;
  const int width = frame.right - frame.left;
  const int height = frame.bottom - frame.top;
  SetWindowPos(m_window, nullptr, work.left + (work.right - work.left - width) / 2,
               work.top + (work.bottom - work.top - height) / 2, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void TMain::show(int how) {
  ShowWindow(m_window, how);
  UpdateWindow(m_window);
  startTicks();
}

void TMain::startTicks() {
  if (m_window != nullptr && IsWindowVisible(m_window)) {
    SetTimer(m_window, kRowTimer, USER_TIMER_MINIMUM, nullptr);
  }
}

void TMain::onCommand(HWND source, WORD code) {
  const auto found = m_ids.find(source);
  if (found == m_ids.end() || code != BN_CLICKED) return;
  const ControlId id = found->second;
  if (layout::place(id).kind == ControlKind::ToggleSwitch) {
    m_controller->switchFlipped(id, SendMessageW(source, BM_GETCHECK, 0, 0) == BST_CHECKED);
  } else {
    m_controller->buttonClicked(id);
  }
}

void TMain::showToolTipText(NMTTDISPINFOW& request) {
  HWND tool = reinterpret_cast<HWND>(request.hdr.idFrom);
  const auto found = m_ids.find(tool);
  if (found == m_ids.end()) return;
  m_toolTipText = m_view->toolTipOf(found->second);
  if (found->second == ControlId::CSFiles) {
    POINT at{};
    GetCursorPos(&at);
    ScreenToClient(tool, &at);
    const LRESULT hit = SendMessageW(tool, LB_ITEMFROMPOINT, 0, MAKELPARAM(at.x, at.y));
    if (const RowView* row = HIWORD(hit) != 0 ? nullptr : m_view->row(LOWORD(hit))) {
      m_toolTipText = platform::wideFromUtf8(row->toolTip);
    }
  }
  request.lpszText = m_toolTipText.data();
}

LRESULT TMain::handleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_ERASEBKGND:
    case WM_PRINTCLIENT: {
      RECT client{};
      GetClientRect(window, &client);
      FillRect(reinterpret_cast<HDC>(wParam), &client, m_background);
      return message == WM_ERASEBKGND ? 1 : 0;
    }
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
      return reinterpret_cast<LRESULT>(m_background);
    case WM_MEASUREITEM: {
      auto* measure = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
      if (measure->CtlType == ODT_LISTBOX) {
        measure->itemHeight = static_cast<UINT>(m_scale(layout::kListItemHeight));
        return TRUE;
      }
      break;
    }
    case WM_DRAWITEM:
      drawItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
      return TRUE;
    case WM_COMMAND:
      onCommand(reinterpret_cast<HWND>(lParam), HIWORD(wParam));
      return 0;
    case WM_NOTIFY: {
      auto* header = reinterpret_cast<NMHDR*>(lParam);
      if (header->hwndFrom == m_toolTip && header->code == TTN_GETDISPINFOW) {
        showToolTipText(*reinterpret_cast<NMTTDISPINFOW*>(lParam));
        return 0;
      }
      break;
    }
    case WM_TIMER:
      if (window == m_window && wParam == kRowTimer) {
        if (!m_controller->tick()) KillTimer(m_window, kRowTimer);
        return 0;
      }
      break;
    case WM_DPICHANGED:
      if (window == m_window) {
        changeDpi(HIWORD(wParam), reinterpret_cast<const RECT*>(lParam));
        return 0;
      }
      break;
    case WM_CLOSE:
      // The title bar's close button ends the program at once, without a question.
      if (window == m_window) {
        DestroyWindow(m_window);
        return 0;
      }
      break;
    case WM_DESTROY:
      if (window == m_window && m_options.quitOnClose) PostQuitMessage(0);
      break;
    case WM_NCDESTROY:
      if (window == m_window) {
        m_window = nullptr;
        m_controls.fill(nullptr);
        m_ids.clear();
      }
      break;
    default:
      break;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

LRESULT TMain::handleButtonMessage(HWND button, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_GETDLGCODE: {
      // Return presses the button with the focus, as on every dialog; the
      // dialog manager would hand it to a default button the window has not.
      const auto* key = reinterpret_cast<const MSG*>(lParam);
      if (key != nullptr && key->message == WM_KEYDOWN && key->wParam == VK_RETURN) {
        return DefSubclassProc(button, message, wParam, lParam) | DLGC_WANTMESSAGE;
      }
      break;
    }
    case WM_KEYDOWN:
      if (wParam == VK_RETURN) {
        SendMessageW(button, BM_CLICK, 0, 0);
        return 0;
      }
      break;
    case WM_CHAR:
      if (wParam == L'\r') return 0;
      break;
    case WM_MOUSEMOVE:
      // The edge turns maroon under the mouse, and back when it leaves.
      if (m_hovered != button) {
        m_hovered = button;
        TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE, button, 0};
        TrackMouseEvent(&track);
        InvalidateRect(button, nullptr, FALSE);
      }
      break;
    case WM_MOUSELEAVE:
      if (m_hovered == button) m_hovered = nullptr;
      InvalidateRect(button, nullptr, FALSE);
      break;
    case WM_NCDESTROY:
      if (m_hovered == button) m_hovered = nullptr;
      RemoveWindowSubclass(button, buttonProc, 1);
      break;
    default:
      break;
  }
  return DefSubclassProc(button, message, wParam, lParam);
}

}  // namespace glutwacht::win
