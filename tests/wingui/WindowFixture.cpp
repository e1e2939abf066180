// The Win32 window started on a fresh copy of the sample game, with the boxes recorded, and the
// messages that drive it.
#include "WindowFixture.h"

#include <filesystem>

#include "wingui/EmbeddedResources.h"

namespace glutwacht::testing {

WindowTest::WindowTest() {
  std::filesystem::copy(fromUtf8(GLUTWACHT_DEMO_GAME), root() / "game",
                        std::filesystem::copy_options::recursive);
  std::filesystem::create_directories(root() / "documents");
  static const bool registered = [] {
    win::registerWindowClasses(GetModuleHandleW(nullptr));
    return true;
  }();
  (void)registered;
}

WindowTest::~WindowTest() {
  pumpMessages();
}

ProgramEnvironment WindowTest::environment(const std::string& gameFolder) const {
  ProgramEnvironment environment;
  const std::string game = gameFolder.empty() ? this->gameFolder() : gameFolder;
  environment.readInstallLocation = [game] { return game; };
  const std::string documents = path("documents");
  environment.documentsFolder = [documents] { return documents; };
  environment.manualPdf = "%PDF-1.4 the manual";
  return environment;
}

std::unique_ptr<win::TMain> WindowTest::start(const ProgramEnvironment& environment,
                                              bool withFonts) {
  auto window =
      std::make_unique<win::TMain>(environment, dialogs, win::TMain::Options{.quitOnClose = false});
  if (window->controller().start() != StartupResult::Completed) return window;
  if (withFonts) installFonts(*window);
  window->show(SW_SHOWNOACTIVATE);
  pumpMessages();
  return window;
}

void WindowTest::installFonts(win::TMain& window) {
  window.controller().applyFontStep(win::installEmbeddedFont(EmbeddedFont::Display),
                                    win::installEmbeddedFont(EmbeddedFont::Footer));
}

void WindowTest::pumpMessages() {
  MSG message{};
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

void WindowTest::moveToDensity(win::TMain& window, int dpi) {
  RECT frame{};
  GetWindowRect(window.handle(), &frame);
  RECT suggested{frame.left, frame.top, frame.left + 3000, frame.top + 3000};
  SendMessageW(window.handle(), WM_DPICHANGED, MAKEWPARAM(dpi, dpi),
               reinterpret_cast<LPARAM>(&suggested));
  pumpMessages();
}

int WindowTest::rowOf(win::TMain& window, std::wstring_view entry) {
  return static_cast<int>(SendMessageW(window.control("CSFiles"), LB_FINDSTRINGEXACT,
                                       static_cast<WPARAM>(-1),
                                       reinterpret_cast<LPARAM>(std::wstring(entry).c_str())));
}

void WindowTest::clickRow(win::TMain& window, int row, WPARAM keys) {
  HWND list = window.control("CSFiles");
  SendMessageW(list, LB_SETTOPINDEX, static_cast<WPARAM>(row), 0);
  RECT item{};
  SendMessageW(list, LB_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
  const LPARAM at = MAKELPARAM((item.left + item.right) / 2, (item.top + item.bottom) / 2);
  SendMessageW(list, WM_LBUTTONDOWN, MK_LBUTTON | keys, at);
  SendMessageW(list, WM_LBUTTONUP, keys, at);
  pumpMessages();
}

void WindowTest::clickButton(win::TMain& window, std::string_view name) {
  SendMessageW(window.control(name), BM_CLICK, 0, 0);
  pumpMessages();
}

void WindowTest::clickSwitch(win::TMain& window, std::string_view name) {
  HWND toggle = window.control(name);
  SendMessageW(toggle, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
  SendMessageW(toggle, WM_LBUTTONUP, 0, MAKELPARAM(10, 10));
  pumpMessages();
}

void WindowTest::pressKey(HWND control, WPARAM key) {
  SendMessageW(control, WM_KEYDOWN, key, 1);
  SendMessageW(control, WM_KEYUP, key, static_cast<LPARAM>(0xC0000001u));
  pumpMessages();
}

void WindowTest::holdKey(int key, bool down) {
  BYTE keys[256]{};
  GetKeyboardState(keys);
  keys[key] = down ? 0x80 : 0;
  SetKeyboardState(keys);
}

void WindowTest::typeCharacter(HWND control, wchar_t character) {
  SendMessageW(control, WM_CHAR, character, 1);
  pumpMessages();
}

std::wstring WindowTest::textOf(HWND control) {
  const int length = GetWindowTextLengthW(control);
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  GetWindowTextW(control, text.data(), length + 1);
  text.resize(static_cast<std::size_t>(length));
  return text;
}

bool WindowTest::isOn(win::TMain& window, std::string_view name) {
  return SendMessageW(window.control(name), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

std::string WindowTest::describeBoxes() const {
  std::string description;
  for (const Message& box : dialogs.shown) {
    description.append("[").append(box.caption).append("] ").append(box.text).append("\n");
  }
  return description;
}

}  // namespace glutwacht::testing
