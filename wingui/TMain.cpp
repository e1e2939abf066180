// The window Main on Windows: shows the window model's state and hands the player's clicks to it.
#include "wingui/TMain.h"

#include <algorithm>
#include <array>
#include <exception>
#include <utility>

#include "app/Texts.h"
#include "app/WindowLayout.h"
#include "platform/Error.h"
#include "platform/FileSystem.h"
#include "platform/win32/WideText.h"
#include "wingui/EmbeddedResources.h"
#include "wingui/ToggleSwitch.h"

namespace glutwacht::win {
namespace {

using platform::utf8FromWide;
using platform::wideFromUtf8;
namespace colour = layout::colour;

constexpr const wchar_t* kMainClass = L"GlutwachtMain";
constexpr const wchar_t* kPanelClass = L"GlutwachtPanel";
constexpr const wchar_t* kDesignFontFamily = L"MS Shell Dlg 2";
constexpr DWORD kMainStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
constexpr DWORD kMainExtendedStyle = WS_EX_CONTROLPARENT;
constexpr int kFirstControlId = 100;
// The timer that works the list's row states out after the window is shown, a
// few rows a tick: short enough that the window stays responsive.
constexpr UINT_PTR kRowTimer = 1;
constexpr std::size_t kRowsPerTick = 4;
constexpr int kRowTextMargin = 3;  // between a row's edges and its texts
constexpr int kRowGap = 8;         // between a row's name and its state
constexpr std::array kSwitches{layout::place("NoFire"), layout::place("NoGod"),
                               layout::place("NoPain"), layout::place("NoWeather")};

// Where the system is new enough, the window follows each monitor's density.
using GetDpiForWindowFunction = UINT(WINAPI*)(HWND);
using AdjustForDpiFunction = BOOL(WINAPI*)(LPRECT, DWORD, BOOL, DWORD, UINT);

template <typename Function>
Function user32Function(const char* name) {
  HMODULE user32 = GetModuleHandleW(L"user32.dll");
  if (user32 == nullptr) return nullptr;
  return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(user32, name)));
}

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

std::uint32_t layoutColour(COLORREF colour) {
  return (static_cast<std::uint32_t>(GetRValue(colour)) << 16) |
         (static_cast<std::uint32_t>(GetGValue(colour)) << 8) | GetBValue(colour);
}

void applyChange(FontLook& look, const FontChange& change) {
  if (change.family) look.family = wideFromUtf8(*change.family);
  if (change.pointSize) look.pointSize = *change.pointSize;
  if (change.colour) look.colour = *change.colour;
  // The faces are only ever set in their regular style, so the plain style changes nothing.
}

std::wstring windowText(HWND window) {
  const int length = GetWindowTextLengthW(window);
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  GetWindowTextW(window, text.data(), length + 1);
  text.resize(static_cast<std::size_t>(length));
  return text;
}

int textWidth(HDC dc, std::string_view text) {
  const std::wstring wide = wideFromUtf8(text);
  SIZE size{};
  GetTextExtentPoint32W(dc, wide.c_str(), static_cast<int>(wide.size()), &size);
  return size.cx;
}

bool keyHeld(int key) {
  return GetKeyState(key) < 0;
}

bool movesSelection(WPARAM key) {
  switch (key) {
    case VK_UP:
    case VK_DOWN:
    case VK_LEFT:
    case VK_RIGHT:
    case VK_HOME:
    case VK_END:
    case VK_PRIOR:
    case VK_NEXT:
      return true;
    default:
      return false;
  }
}

// Draws the visible children of `window` into `dc` at their places relative
// to `base` (the screen position of the picture's top left), each clipped by
// its parents. Each draws itself into a bitmap of its own first: Wine's
// controls clip their drawing as if their device context started at their own
// top left.
void printChildren(HWND window, HDC dc, POINT base, const RECT& clip) {
  HWND child = GetWindow(window, GW_CHILD);
  if (child == nullptr) return;
  // From the bottom of the stacking order to its top, as the screen shows them.
  for (child = GetWindow(child, GW_HWNDLAST); child != nullptr;
       child = GetWindow(child, GW_HWNDPREV)) {
    if (!IsWindowVisible(child)) continue;
    RECT frame{};
    GetWindowRect(child, &frame);
    OffsetRect(&frame, -base.x, -base.y);
    RECT visible{};
    if (!IntersectRect(&visible, &clip, &frame)) continue;
    const int width = frame.right - frame.left;
    const int height = frame.bottom - frame.top;
    HDC own = CreateCompatibleDC(dc);
    HBITMAP bitmap = CreateCompatibleBitmap(dc, width, height);
    HGDIOBJ old = SelectObject(own, bitmap);
    SendMessageW(child, WM_PRINT, reinterpret_cast<WPARAM>(own),
                 PRF_NONCLIENT | PRF_CLIENT | PRF_ERASEBKGND);
    BitBlt(dc, visible.left, visible.top, visible.right - visible.left,
           visible.bottom - visible.top, own, visible.left - frame.left, visible.top - frame.top,
           SRCCOPY);
    SelectObject(own, old);
    DeleteObject(bitmap);
    DeleteDC(own);

    POINT client{0, 0};
    ClientToScreen(child, &client);
    RECT inside{};
    GetClientRect(child, &inside);
    OffsetRect(&inside, client.x - base.x, client.y - base.y);
    if (IntersectRect(&inside, &inside, &visible)) printChildren(child, dc, base, inside);
  }
}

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
  return reinterpret_cast<TMain*>(owner)->handleListMessage(list, message, wParam, lParam);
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

TMain::TMain(ProgramEnvironment environment, Options options)
    : m_dialogs(
          [this] {
            refresh();
            if (m_window != nullptr) {
              RedrawWindow(m_window, nullptr, nullptr,
                           RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
            }
          },
          options.presentation),
      m_model(m_dialogs, std::move(environment)),
      m_options(options),
      m_scale{systemDpi()} {
  m_windowFont = {kDesignFontFamily, layout::kDesignFontPointSize,
                  layoutColour(GetSysColor(COLOR_WINDOWTEXT))};
  m_background = CreateSolidBrush(gdiColour(colour::kMarble));
  m_logo = decodePicture(logoBytes());
  m_placeholder = decodePicture(placeholderBytes());

  const SIZE frame = frameSizeFor(m_scale);
  const std::wstring caption = wideFromUtf8(texts::kWindowCaption);
  m_window = CreateWindowExW(kMainExtendedStyle, kMainClass, caption.c_str(), kMainStyle,
                             CW_USEDEFAULT, CW_USEDEFAULT, frame.cx, frame.cy, nullptr, nullptr,
                             GetModuleHandleW(nullptr), this);
  if (m_window == nullptr) {
    throw Error("Das Fenster konnte nicht angelegt werden.",
                platform::systemErrorText(static_cast<int>(GetLastError())));
  }
  m_dialogs.setOwner(m_window);
  createControls();
  const int dpi = windowDpi(m_window);
  if (dpi != m_scale.dpi) {
    changeDpi(dpi, nullptr);
  } else {
    placeControls();
    applyFonts();
  }
  SetFocus(control("CSFiles"));
  refresh();
}

TMain::~TMain() {
  if (m_window != nullptr) {
    m_options.quitOnClose = false;
    DestroyWindow(m_window);
  }
  for (const auto& [key, font] : m_fonts) DeleteObject(font);
  DeleteObject(m_background);
}

HWND TMain::control(std::string_view name) const {
  const auto found = m_controls.find(name);
  return found == m_controls.end() ? nullptr : found->second;
}

HWND TMain::createChild(std::string_view name, HWND parent, const wchar_t* windowClass, DWORD style,
                        const wchar_t* text, DWORD extendedStyle) {
  const layout::Place* place = layout::findPlace(name);
  const auto id = kFirstControlId + static_cast<int>(place - layout::kPlaces.data());
  HWND child = CreateWindowExW(extendedStyle, windowClass, text, WS_CHILD | WS_VISIBLE | style, 0,
                               0, 0, 0, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                               GetModuleHandleW(nullptr), this);
  m_controls.emplace(std::string(name), child);
  m_names.emplace(child, place->name);
  return child;
}

void TMain::createButton(std::string_view name, HWND parent, const wchar_t* caption) {
  HWND button = createChild(name, parent, L"BUTTON", BS_OWNERDRAW | WS_TABSTOP, caption);
  SetWindowSubclass(button, buttonProc, 1, reinterpret_cast<DWORD_PTR>(this));
}

void TMain::createControls() {
  // The order of creation is the order the Tab key walks: the list, the quit
  // button, then the panel's buttons and switches.
  createChild("Image1", m_window, L"STATIC", SS_OWNERDRAW);
  HWND list = createChild("CSFiles", m_window, L"LISTBOX",
                          LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT |
                              WS_VSCROLL | WS_TABSTOP,
                          L"", WS_EX_CLIENTEDGE);
  SetWindowSubclass(list, listProc, 1, reinterpret_cast<DWORD_PTR>(this));
  // SS_NOTIFY lets the tooltip see the mouse over the two labels.
  createChild("Info", m_window, L"STATIC", SS_OWNERDRAW | SS_NOTIFY);
  createChild("SCNStatus", m_window, L"STATIC", SS_OWNERDRAW | SS_NOTIFY);
  createChild("ChangeInfo", m_window, L"STATIC", SS_OWNERDRAW);
  createChild("Image2", m_window, L"STATIC", SS_OWNERDRAW);
  createChild("Shape2", m_window, L"STATIC", SS_OWNERDRAW);
  createChild("Marmorkreis", m_window, L"STATIC", SS_OWNERDRAW, kMakersNotice);
  const std::wstring beenden = wideFromUtf8(texts::kBeendenCaption);
  createButton("Beenden", m_window, beenden.c_str());
  createPanel();
  createToolTip();
}

void TMain::createPanel() {
  m_panel = createChild("Panel", m_window, kPanelClass, WS_CLIPCHILDREN, L"", WS_EX_CONTROLPARENT);
  createChild("Shape1", m_panel, L"STATIC", SS_OWNERDRAW);
  createChild("FeuergefahrLabel", m_panel, L"STATIC", SS_OWNERDRAW, L"Feuergefahr");
  createChild("GotteffekteLabel", m_panel, L"STATIC", SS_OWNERDRAW, L"Gotteffekte");
  createChild("SeuchengefahrLabel", m_panel, L"STATIC", SS_OWNERDRAW, L"Seuchengefahr");
  createChild("WettereffekteLabel", m_panel, L"STATIC", SS_OWNERDRAW, L"Wettereffekte");
  createButton("Einstellen", m_panel, L"");
  createButton("Original", m_panel, L"");
  for (const layout::Place& place : kSwitches) {
    createChild(place.name, m_panel, toggle_switch::kClassName, WS_TABSTOP);
  }
}

void TMain::createToolTip() {
  m_toolTip = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                              WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT, CW_USEDEFAULT,
                              CW_USEDEFAULT, CW_USEDEFAULT, m_window, nullptr,
                              GetModuleHandleW(nullptr), nullptr);
  // Each asks for its text when it shows (showToolTipText): the list its hint
  // or a row's full name, the labels their whole text when it is cut short.
  for (const char* name : {"CSFiles", "Info", "SCNStatus"}) {
    TTTOOLINFOW tool{};
    tool.cbSize = TTTOOLINFOW_V2_SIZE;
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = m_window;
    tool.uId = reinterpret_cast<UINT_PTR>(control(name));
    tool.lpszText = LPSTR_TEXTCALLBACKW;
    SendMessageW(m_toolTip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
  }
}

void TMain::placeControls() {
  for (const layout::Place& place : layout::kPlaces) {
    const layout::Rect& rect = place.rect;
    SetWindowPos(control(place.name), nullptr, m_scale(rect.left), m_scale(rect.top),
                 m_scale(rect.width), m_scale(rect.height), SWP_NOZORDER | SWP_NOACTIVATE);
  }
  SendMessageW(m_toolTip, TTM_SETMAXTIPWIDTH, 0, m_scale(300));
  sizeSwitches();
}

HFONT TMain::fontFor(const FontLook& look) {
  const std::wstring key =
      look.family + L"|" + std::to_wstring(look.pointSize) + L"|" + std::to_wstring(m_scale.dpi);
  const auto found = m_fonts.find(key);
  if (found != m_fonts.end()) return found->second;
  LOGFONTW logFont{};
  logFont.lfHeight = -MulDiv(look.pointSize, m_scale.dpi, 72);
  logFont.lfWeight = FW_NORMAL;
  logFont.lfCharSet = DEFAULT_CHARSET;
  logFont.lfOutPrecision = OUT_TT_PRECIS;
  logFont.lfQuality = CLEARTYPE_QUALITY;  // sharp at every density
  lstrcpynW(logFont.lfFaceName, look.family.c_str(), LF_FACESIZE);
  HFONT font = CreateFontIndirectW(&logFont);
  m_fonts.emplace(key, font);
  return font;
}

FontLook TMain::fontOf(std::string_view name) const {
  HWND window = name == "Main" ? m_window : control(name);
  const auto own = m_ownFonts.find(window);
  return own == m_ownFonts.end() ? m_windowFont : own->second;
}

void TMain::applyFonts() {
  for (const auto& [name, window] : m_controls) {
    const FontLook look = fontOf(name);
    SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(fontFor(look)), FALSE);
    if (name.starts_with("No")) {
      SendMessageW(window, toggle_switch::kSetTextColour, gdiColour(look.colour), 0);
    }
  }
  HWND list = control("CSFiles");
  SendMessageW(list, LB_SETITEMHEIGHT, 0, listItemHeight());
  sizeSwitches();
  RedrawWindow(m_window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

int TMain::listItemHeight() {
  HWND list = control("CSFiles");
  HDC dc = GetDC(list);
  HGDIOBJ old = SelectObject(dc, fontFor(fontOf("CSFiles")));
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  SelectObject(dc, old);
  ReleaseDC(list, dc);
  return std::max<int>(m_scale(layout::kListItemHeight), metrics.tmHeight);
}

// Sized to track and text like the toolkit's switch, and never smaller than
// the design size, so the panel's columns stay where they were laid out.
void TMain::sizeSwitches() {
  for (const layout::Place& place : kSwitches) {
    const std::string_view name = place.name;
    HWND toggle = control(name);
    SendMessageW(toggle, toggle_switch::kSetDpi, static_cast<WPARAM>(m_scale.dpi), 0);
    HDC dc = GetDC(toggle);
    HGDIOBJ old = SelectObject(dc, fontFor(fontOf(name)));
    int textWidth = 0;
    for (const bool on : {true, false}) {
      const std::wstring text = toggle_switch::stateText(on);
      SIZE size{};
      GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
      textWidth = std::max<int>(textWidth, size.cx);
    }
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, old);
    ReleaseDC(toggle, dc);
    const layout::Rect& design = place.rect;
    const int width =
        std::max(m_scale(design.width),
                 m_scale(layout::kSwitchTrackWidth + layout::kSwitchTextSpacing) + textWidth + 2);
    const int height = std::max<int>(m_scale(design.height), metrics.tmHeight);
    SetWindowPos(toggle, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

void TMain::changeDpi(int dpi, const RECT* suggested) {
  m_scale.dpi = dpi;
  if (suggested != nullptr) {
    SetWindowPos(m_window, nullptr, suggested->left, suggested->top,
                 suggested->right - suggested->left, suggested->bottom - suggested->top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
  } else {
    const SIZE frame = frameSizeFor(m_scale);
    SetWindowPos(m_window, nullptr, 0, 0, frame.cx, frame.cy,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  placeControls();
  applyFonts();
}

StartupResult TMain::FormCreate() {
  StartupResult result = StartupResult::EndedByError;
  runHandler([this, &result] { result = m_model.FormCreate(); });
  return result;
}

void TMain::installFonts() {
  const std::int32_t displayFont = installEmbeddedFont(EmbeddedFont::Display);
  const std::int32_t footerFont = installEmbeddedFont(EmbeddedFont::Footer);
  applyFontStep(displayFont, footerFont);
}

void TMain::applyFontStep(std::int32_t displayFont, std::int32_t footerFont) {
  const FontStep step = planFontStep(displayFont, footerFont);
  for (const FontStepChange& change : step.changes) {
    if (change.target == FontTarget::Window) {
      applyChange(m_windowFont, change.change);
      continue;
    }
    const char* name = change.target == FontTarget::NoFire      ? "NoFire"
                       : change.target == FontTarget::Info      ? "Info"
                       : change.target == FontTarget::SCNStatus ? "SCNStatus"
                                                                : "Marmorkreis";
    // From its first change on, the control keeps a font of its own.
    FontLook look = fontOf(name);
    applyChange(look, change.change);
    m_ownFonts[control(name)] = look;
  }
  if (step.footerFailed) {
    SetWindowTextW(control("Marmorkreis"), wideFromUtf8(kFontsNotInstalledText).c_str());
  }
  applyFonts();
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
  SetTimer(m_window, kRowTimer, USER_TIMER_MINIMUM, nullptr);
}

void TMain::inspectSomeRows() {
  if (m_handlersRunning > 0) return;
  if (!m_model.inspectPendingRows(kRowsPerTick)) KillTimer(m_window, kRowTimer);
  InvalidateRect(control("CSFiles"), nullptr, FALSE);
}

void TMain::completeListStates() {
  while (m_model.inspectPendingRows(kRowsPerTick)) {
  }
  if (m_window == nullptr) return;
  KillTimer(m_window, kRowTimer);
  RedrawWindow(control("CSFiles"), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

std::vector<std::uint8_t> TMain::clientPicture(int& width, int& height) {
  RECT client{};
  GetClientRect(m_window, &client);
  width = client.right;
  height = client.bottom;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(memory, bitmap);
  PrintWindow(m_window, memory, PW_CLIENTONLY);
  // Wine's PrintWindow leaves the child windows out: draw them one by one.
  POINT base{0, 0};
  ClientToScreen(m_window, &base);
  printChildren(m_window, memory, base, client);
  GdiFlush();
  const auto* first = static_cast<const std::uint8_t*>(bits);
  std::vector<std::uint8_t> pixels(first, first + static_cast<std::ptrdiff_t>(width) * height * 4);
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  return pixels;
}

void TMain::runHandler(const std::function<void()>& handler) {
  ++m_handlersRunning;
  try {
    handler();
  } catch (const std::exception& error) {
    // Nothing may escape into the message loop: the player sees the error and goes on.
    m_dialogs.show({MessageKind::HandlerError, std::string(texts::kApplicationTitle),
                    texts::withClosingFullStop(error.what())});
  }
  --m_handlersRunning;
  refresh();
  const std::string_view focus = m_model.takeFocusRequest();
  if (HWND target = focus.empty() ? nullptr : control(focus);
      target != nullptr && IsWindowVisible(target)) {
    SetFocus(target);
  }
}

void TMain::onCommand(HWND source, WORD code) {
  const auto found = m_names.find(source);
  if (found == m_names.end() || code != BN_CLICKED) return;
  const std::string_view name = found->second;
  if (name == "Einstellen") {
    runHandler([this] { m_model.EinstellenClick(); });
  } else if (name == "Original") {
    runHandler([this] { m_model.OriginalClick(); });
  } else if (name == "Beenden") {
    runHandler([this] { m_model.BeendenClick(); });
  } else if (name.starts_with("No")) {
    toggleFlipped();
  }
}

void TMain::entryClicked(int row) {
  m_anchorRow = row;
  runHandler([this, row] { m_model.CSFilesClick(row); });
}

void TMain::rowsSelected(std::vector<int> rows, int current) {
  runHandler([&] { m_model.CSFilesSelect(std::move(rows), current); });
}

// Ctrl with a click adds the row to the selection or takes it out; Shift
// selects every row from the last one clicked alone to this one.
bool TMain::clickWithSelectionKeys(HWND list, WPARAM keys, int row) {
  if ((keys & (MK_CONTROL | MK_SHIFT)) == 0) return false;
  SetFocus(list);
  const ListBoxState& state = m_model.state().CSFiles;
  std::vector<int> rows = (keys & MK_CONTROL) != 0 ? state.Selected : std::vector<int>{};
  if ((keys & MK_SHIFT) != 0) {
    const int anchor = m_anchorRow >= 0 ? m_anchorRow : std::max(state.ItemIndex, 0);
    for (int each = std::min(anchor, row); each <= std::max(anchor, row); ++each) {
      rows.push_back(each);
    }
  } else if (const auto found = std::find(rows.begin(), rows.end(), row); found != rows.end()) {
    rows.erase(found);
  } else {
    rows.push_back(row);
    m_anchorRow = row;
  }
  rowsSelected(std::move(rows), row);
  return true;
}

void TMain::toggleFlipped() {
  const auto on = [this](const char* name) {
    return SendMessageW(control(name), BM_GETCHECK, 0, 0) == BST_CHECKED;
  };
  runHandler([&] {
    m_model.setToggles({.NoFire = on("NoFire"),
                        .NoGod = on("NoGod"),
                        .NoPain = on("NoPain"),
                        .NoWeather = on("NoWeather")});
  });
}

void TMain::setText(HWND window, const std::string& text) {
  const std::wstring wide = wideFromUtf8(text);
  if (windowText(window) == wide) return;
  SetWindowTextW(window, wide.c_str());
  InvalidateRect(window, nullptr, TRUE);
}

void TMain::refresh() {
  if (m_window == nullptr) return;
  const MainWindowState& state = m_model.state();
  refreshList();
  setText(control("Info"), state.Info.Caption);
  setText(control("SCNStatus"), state.SCNStatus.Caption);
  setText(control("ChangeInfo"), state.ChangeInfo.Caption);
  refreshPreview();

  ShowWindow(m_panel, state.PanelVisible ? SW_SHOWNA : SW_HIDE);
  const auto refreshButton = [this](const char* name, const ButtonState& button) {
    HWND window = control(name);
    setText(window, button.Caption);
    if ((IsWindowEnabled(window) != FALSE) != button.Enabled) {
      EnableWindow(window, button.Enabled ? TRUE : FALSE);
    }
  };
  refreshButton("Einstellen", state.Einstellen);
  refreshButton("Original", state.Original);
  const auto refreshToggle = [this](const char* name, const ToggleSwitchState& toggle) {
    SendMessageW(control(name), BM_SETCHECK, toggle.On ? BST_CHECKED : BST_UNCHECKED, 0);
  };
  refreshToggle("NoFire", state.NoFire);
  refreshToggle("NoGod", state.NoGod);
  refreshToggle("NoPain", state.NoPain);
  refreshToggle("NoWeather", state.NoWeather);

  if (state.closeRequested) DestroyWindow(m_window);
}

void TMain::refreshList() {
  HWND list = control("CSFiles");
  const ListBoxState& state = m_model.state().CSFiles;
  bool same = SendMessageW(list, LB_GETCOUNT, 0, 0) == static_cast<LRESULT>(state.Items.size());
  for (std::size_t row = 0; same && row < state.Items.size(); ++row) {
    const auto length = SendMessageW(list, LB_GETTEXTLEN, row, 0);
    std::wstring text(static_cast<std::size_t>(std::max<LRESULT>(length, 0)) + 1, L'\0');
    SendMessageW(list, LB_GETTEXT, row, reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(std::max<LRESULT>(length, 0)));
    same = text == wideFromUtf8(state.Items[row]);
  }
  if (!same) {
    SendMessageW(list, LB_RESETCONTENT, 0, 0);
    for (const std::string& item : state.Items) {
      SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(wideFromUtf8(item).c_str()));
    }
  }
  // Selecting from the program raises no notification the window acts on.
  if (SendMessageW(list, LB_GETCURSEL, 0, 0) != state.ItemIndex) {
    SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(state.ItemIndex), 0);
  }
  // The list box itself selects one row; the others of several it shows as drawn.
  if (m_shownSelection != state.Selected) {
    m_shownSelection = state.Selected;
    InvalidateRect(list, nullptr, FALSE);
  }
}

void TMain::refreshPreview() {
  const std::shared_ptr<const RgbImage>& preview = m_model.state().Image2;
  if (preview == m_shownPreview) return;
  m_shownPreview = preview;
  m_preview = preview ? pictureFromPreview(*preview) : Picture{};
  InvalidateRect(control("Image2"), nullptr, FALSE);
}

void TMain::drawLabel(const DRAWITEMSTRUCT& item) {
  const std::string_view name = m_names.at(item.hwndItem);
  HDC dc = item.hDC;
  fillRect(dc, item.rcItem, gdiColour(colour::kMarble));
  const std::wstring text = windowText(item.hwndItem);
  UINT format = DT_NOPREFIX;
  bool wrap = false;
  if (name == "Info" || name == "SCNStatus") {
    format |= DT_CENTER;
    wrap = true;
  } else if (name == "ChangeInfo") {
    format |= DT_CENTER | DT_VCENTER | DT_SINGLELINE;
  } else if (name == "Marmorkreis") {
    format |= DT_LEFT;
    wrap = true;
  } else {
    format |= DT_LEFT | DT_VCENTER | DT_SINGLELINE;
  }
  HGDIOBJ old =
      SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(item.hwndItem, WM_GETFONT, 0, 0)));
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, gdiColour(fontOf(name).colour));
  RECT area = item.rcItem;
  if (name == "Info" || name == "SCNStatus") {
    // Whole lines, centred as a block; what does not fit is elided.
    const FittedText fitted = fittedLabel(dc, name);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    const int lineHeight = metrics.tmHeight + metrics.tmExternalLeading;
    const int height = lineHeight * static_cast<int>(fitted.lines.size());
    RECT line = area;
    line.top += std::max<LONG>(0, (area.bottom - area.top - height) / 2);
    for (const std::string& each : fitted.lines) {
      line.bottom = line.top + lineHeight;
      const std::wstring wide = wideFromUtf8(each);
      DrawTextW(dc, wide.c_str(), -1, &line, DT_CENTER | DT_SINGLELINE | DT_NOPREFIX);
      line.top = line.bottom;
    }
    SelectObject(dc, old);
    return;
  }
  if (wrap) {
    // Word-wrapped text stands in the middle of the label's height.
    format |= DT_WORDBREAK;
    RECT measured = area;
    DrawTextW(dc, text.c_str(), -1, &measured, format | DT_CALCRECT);
    const int height = measured.bottom - measured.top;
    if (height < area.bottom - area.top) area.top += (area.bottom - area.top - height) / 2;
  }
  DrawTextW(dc, text.c_str(), -1, &area, format);
  SelectObject(dc, old);
}

void TMain::drawListRow(const DRAWITEMSTRUCT& item) {
  HDC dc = item.hDC;
  const auto row = static_cast<int>(item.itemID);
  const std::vector<int>& selectedRows = m_model.state().CSFiles.Selected;
  const bool selected =
      item.itemID != static_cast<UINT>(-1) &&
      std::find(selectedRows.begin(), selectedRows.end(), row) != selectedRows.end();
  fillRect(dc, item.rcItem, gdiColour(selected ? colour::kMaroon : colour::kMarble));
  if (item.itemID != static_cast<UINT>(-1)) {
    HGDIOBJ old = SelectObject(dc, fontFor(fontOf("CSFiles")));
    SetBkMode(dc, TRANSPARENT);
    std::wstring state;
    RECT nameArea = rowNameArea(dc, row, item.rcItem, state);
    const FittedText fitted = fittedRowName(dc, row, nameArea);
    const std::wstring name = wideFromUtf8(fitted.lines.empty() ? "" : fitted.lines.front());
    SetTextColor(dc, gdiColour(selected ? colour::kMarbleLight : fontOf("CSFiles").colour));
    DrawTextW(dc, name.c_str(), -1, &nameArea, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    if (!selected) {
      const ListRow& listRow = m_model.state().CSFiles.Rows.at(static_cast<std::size_t>(row));
      const bool problem = !listRow.applicable() && listRow.state != RowState::Unknown;
      SetTextColor(dc, gdiColour(problem ? colour::kMaroon : colour::kBronzeDark));
    }
    RECT stateArea = item.rcItem;
    stateArea.right -= m_scale(kRowTextMargin);
    DrawTextW(dc, state.c_str(), -1, &stateArea,
              DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    SelectObject(dc, old);
  }
  if ((item.itemState & ODS_FOCUS) != 0) drawFocusMark(dc, item.rcItem);
}

// The name's part of a row: what the state beside it leaves.
RECT TMain::rowNameArea(HDC dc, int row, const RECT& rowRect, std::wstring& state) {
  const auto& rows = m_model.state().CSFiles.Rows;
  state = row >= 0 && row < static_cast<int>(rows.size())
              ? wideFromUtf8(rowStateText(rows[static_cast<std::size_t>(row)]))
              : std::wstring();
  SIZE stateSize{};
  GetTextExtentPoint32W(dc, state.c_str(), static_cast<int>(state.size()), &stateSize);
  RECT area = rowRect;
  area.left += m_scale(kRowTextMargin);
  area.right -= m_scale(kRowTextMargin) + (state.empty() ? 0 : stateSize.cx + m_scale(kRowGap));
  return area;
}

FittedText TMain::fittedRowName(HDC dc, int row, const RECT& nameArea) {
  const auto& items = m_model.state().CSFiles.Items;
  if (row < 0 || row >= static_cast<int>(items.size())) return {};
  return fitText(items[static_cast<std::size_t>(row)], nameArea.right - nameArea.left, 1,
                 [dc](std::string_view text) { return textWidth(dc, text); });
}

FittedText TMain::fittedLabel(HDC dc, std::string_view name) {
  const MainWindowState& state = m_model.state();
  const std::string& text = name == "Info" ? state.Info.Caption : state.SCNStatus.Caption;
  RECT area{};
  GetClientRect(control(name), &area);
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  const int lineHeight = std::max<int>(1, metrics.tmHeight + metrics.tmExternalLeading);
  return fitText(text, area.right - area.left, (area.bottom - area.top) / lineHeight,
                 [dc](std::string_view part) { return textWidth(dc, part); });
}

std::vector<std::wstring> TMain::shownLines(std::string_view name) {
  HWND label = control(name);
  HDC dc = GetDC(label);
  HGDIOBJ old = SelectObject(dc, fontFor(fontOf(name)));
  const FittedText fitted = fittedLabel(dc, name);
  SelectObject(dc, old);
  ReleaseDC(label, dc);
  std::vector<std::wstring> lines;
  for (const std::string& line : fitted.lines) lines.push_back(wideFromUtf8(line));
  return lines;
}

std::wstring TMain::toolTipOf(std::string_view name) {
  HWND label = control(name);
  HDC dc = GetDC(label);
  HGDIOBJ old = SelectObject(dc, fontFor(fontOf(name)));
  const bool elided = fittedLabel(dc, name).elided;
  SelectObject(dc, old);
  ReleaseDC(label, dc);
  const MainWindowState& state = m_model.state();
  return elided ? wideFromUtf8(name == "Info" ? state.Info.Caption : state.SCNStatus.Caption)
                : std::wstring();
}

std::wstring TMain::shownName(int row) {
  HWND list = control("CSFiles");
  RECT rowRect{};
  SendMessageW(list, LB_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&rowRect));
  HDC dc = GetDC(list);
  HGDIOBJ old = SelectObject(dc, fontFor(fontOf("CSFiles")));
  std::wstring state;
  const FittedText fitted = fittedRowName(dc, row, rowNameArea(dc, row, rowRect, state));
  SelectObject(dc, old);
  ReleaseDC(list, dc);
  return fitted.lines.empty() ? std::wstring() : wideFromUtf8(fitted.lines.front());
}

std::wstring TMain::rowToolTip(int row) {
  const auto& items = m_model.state().CSFiles.Items;
  if (row < 0 || row >= static_cast<int>(items.size())) return kListHint;
  const std::wstring full = wideFromUtf8(items[static_cast<std::size_t>(row)]);
  return shownName(row) != full ? full : std::wstring(kListHint);
}

void TMain::showToolTipText(NMTTDISPINFOW& request) {
  HWND tool = reinterpret_cast<HWND>(request.hdr.idFrom);
  const auto found = m_names.find(tool);
  if (found == m_names.end()) return;
  if (found->second == "CSFiles") {
    POINT at{};
    GetCursorPos(&at);
    ScreenToClient(tool, &at);
    const LRESULT hit = SendMessageW(tool, LB_ITEMFROMPOINT, 0, MAKELPARAM(at.x, at.y));
    m_toolTipText = rowToolTip(HIWORD(hit) != 0 ? -1 : LOWORD(hit));
  } else {
    m_toolTipText = toolTipOf(found->second);
  }
  request.lpszText = m_toolTipText.data();
}

void TMain::drawItem(const DRAWITEMSTRUCT& item) {
  const auto found = m_names.find(item.hwndItem);
  if (found == m_names.end()) return;
  const std::string_view name = found->second;
  if (item.CtlType == ODT_LISTBOX) {
    drawListRow(item);
  } else if (item.CtlType == ODT_BUTTON) {
    const ButtonLook look{.enabled = (item.itemState & ODS_DISABLED) == 0,
                          .pressed = (item.itemState & ODS_SELECTED) != 0,
                          .focused = (item.itemState & ODS_FOCUS) != 0,
                          .hovered = item.hwndItem == m_hovered};
    fillRect(item.hDC, item.rcItem, gdiColour(colour::kMarble));
    drawButton(item.hDC, item.rcItem, look, windowText(item.hwndItem),
               reinterpret_cast<HFONT>(SendMessageW(item.hwndItem, WM_GETFONT, 0, 0)),
               gdiColour(fontOf(name).colour), m_scale);
  } else if (name == "Image1") {
    drawPicture(item.hDC, m_logo, item.rcItem);
  } else if (name == "Image2") {
    fillRect(item.hDC, item.rcItem, gdiColour(colour::kMarble));
    drawPicture(item.hDC, m_preview.empty() ? m_placeholder : m_preview, item.rcItem);
  } else if (name == "Shape1" || name == "Shape2") {
    // A rectangle two pixels high is all outline: the maroon pen covers it wholly.
    fillRect(item.hDC, item.rcItem, gdiColour(colour::kMaroon));
  } else {
    drawLabel(item);
  }
}

LRESULT TMain::handleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  try {
    switch (message) {
      case WM_ERASEBKGND: {
        RECT client{};
        GetClientRect(window, &client);
        FillRect(reinterpret_cast<HDC>(wParam), &client, m_background);
        return 1;
      }
      case WM_PRINTCLIENT: {
        RECT client{};
        GetClientRect(window, &client);
        FillRect(reinterpret_cast<HDC>(wParam), &client, m_background);
        return 0;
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
          inspectSomeRows();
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
          m_controls.clear();
          m_names.clear();
        }
        break;
      default:
        break;
    }
  } catch (const std::exception& error) {
    m_dialogs.show({MessageKind::HandlerError, std::string(texts::kApplicationTitle),
                    texts::withClosingFullStop(error.what())});
    return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

LRESULT TMain::handleButtonMessage(HWND button, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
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

LRESULT TMain::handleListMessage(HWND list, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_LBUTTONDOWN: {
      const LRESULT hit = SendMessageW(list, LB_ITEMFROMPOINT, 0, lParam);
      // A press below the last entry changes nothing, as in the system's list box.
      if (HIWORD(hit) != 0) {
        SetFocus(list);
        return 0;
      }
      if (clickWithSelectionKeys(list, wParam, LOWORD(hit))) return 0;
      const LRESULT result = DefSubclassProc(list, message, wParam, lParam);
      ReleaseCapture();  // no selection follows the mouse while the button is held
      entryClicked(LOWORD(hit));
      return result;
    }
    case WM_MOUSEMOVE: {
      // Dragging over the entries does not select them one after the other:
      // each selection loads a script and may raise message boxes.
      if ((wParam & MK_LBUTTON) != 0) return 0;
      // Each row has a tooltip of its own: ask for the text again on another row.
      const LRESULT hit = SendMessageW(list, LB_ITEMFROMPOINT, 0, lParam);
      const int row = HIWORD(hit) != 0 ? -1 : LOWORD(hit);
      if (row != m_toolTipRow) {
        m_toolTipRow = row;
        SendMessageW(m_toolTip, TTM_UPDATE, 0, 0);
      }
      break;
    }
    case WM_KEYDOWN:
      if (wParam == 'A' && keyHeld(VK_CONTROL)) {
        std::vector<int> all(m_model.state().CSFiles.Items.size());
        for (std::size_t row = 0; row < all.size(); ++row) all[row] = static_cast<int>(row);
        rowsSelected(std::move(all), m_model.state().CSFiles.ItemIndex);
        return 0;
      }
      if (movesSelection(wParam)) {
        const LRESULT before = SendMessageW(list, LB_GETCURSEL, 0, 0);
        const LRESULT result = DefSubclassProc(list, message, wParam, lParam);
        const auto after = static_cast<int>(SendMessageW(list, LB_GETCURSEL, 0, 0));
        if (keyHeld(VK_SHIFT) && after >= 0) {
          // Shift with an arrow key selects every row from the anchor to the new one.
          const int anchor = m_anchorRow >= 0 ? m_anchorRow : static_cast<int>(before);
          std::vector<int> rows;
          for (int row = std::min(anchor, after); row <= std::max(anchor, after); ++row) {
            rows.push_back(row);
          }
          rowsSelected(std::move(rows), after);
        } else if (after != before) {
          entryClicked(after);
        }
        return result;
      }
      break;
    case WM_CHAR: {
      if (wParam == 1 && keyHeld(VK_CONTROL)) return 0;  // Ctrl+A: handled as a key
      // The type-ahead reports its result even when the selection stayed; the
      // Backspace that empties the typed letters does so even on an empty list.
      const LRESULT result = DefSubclassProc(list, message, wParam, lParam);
      const auto selected = static_cast<int>(SendMessageW(list, LB_GETCURSEL, 0, 0));
      if (wParam == VK_BACK || (wParam >= L' ' && selected >= 0)) entryClicked(selected);
      return result;
    }
    case WM_NCPAINT: {
      const LRESULT result = DefSubclassProc(list, message, wParam, lParam);
      HDC dc = GetWindowDC(list);
      RECT frame{};
      GetWindowRect(list, &frame);
      OffsetRect(&frame, -frame.left, -frame.top);
      drawSunkenFrame(dc, frame);
      ReleaseDC(list, dc);
      return result;
    }
    case WM_PRINT: {
      const LRESULT result = DefSubclassProc(list, message, wParam, lParam);
      if ((lParam & PRF_NONCLIENT) != 0) {
        RECT frame{};
        GetWindowRect(list, &frame);
        OffsetRect(&frame, -frame.left, -frame.top);
        drawSunkenFrame(reinterpret_cast<HDC>(wParam), frame);
      }
      return result;
    }
    case WM_NCDESTROY:
      RemoveWindowSubclass(list, listProc, 1);
      break;
    default:
      break;
  }
  return DefSubclassProc(list, message, wParam, lParam);
}

}  // namespace glutwacht::win
