// The program's start on Windows: options, and the window program's run over Win32.
#include "wingui/Program.h"

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/Texts.h"
#include "app/WindowOptions.h"
#include "app/WindowProgram.h"
#include "platform/win32/WideText.h"
#include "wingui/EmbeddedResources.h"
#include "wingui/Picture.h"
#include "wingui/Screenshot.h"
#include "wingui/TMain.h"
#include "wingui/Win32Dialogs.h"
#include "wingui/Windows.h"

#include <shellapi.h>

namespace glutwacht::win {
namespace {

using platform::utf8FromWide;
using platform::wideFromUtf8;

std::vector<std::string> commandLineArguments() {
  int count = 0;
  LPWSTR* arguments = CommandLineToArgvW(GetCommandLineW(), &count);
  std::vector<std::string> result;
  for (int i = 1; i < count; ++i) result.push_back(utf8FromWide(arguments[i]));
  LocalFree(arguments);
  return result;
}

// A window program has no console of its own: the text goes where standard
// output or error leads (a pipe, a file), else to the console it was started
// from, else into a box.
void say(const std::string& text, bool error) {
  HANDLE stream = GetStdHandle(error ? STD_ERROR_HANDLE : STD_OUTPUT_HANDLE);
  const bool redirected = stream != nullptr && stream != INVALID_HANDLE_VALUE &&
                          GetFileType(stream) != FILE_TYPE_UNKNOWN;
  if (redirected) {
    std::FILE* file = error ? stderr : stdout;
    std::fwrite(text.data(), 1, text.size(), file);
    std::fflush(file);
  } else if (AttachConsole(ATTACH_PARENT_PROCESS)) {
    HANDLE console = GetStdHandle(error ? STD_ERROR_HANDLE : STD_OUTPUT_HANDLE);
    const std::wstring wide = wideFromUtf8(text);
    DWORD written = 0;
    WriteConsoleW(console, wide.c_str(), static_cast<DWORD>(wide.size()), &written, nullptr);
    FreeConsole();
  } else {
    Win32Dialogs().show({error ? MessageKind::Error : MessageKind::Information,
                         std::string(error ? tr(texts::kErrorCaption) : texts::kWindowCaption),
                         text});
  }
}

int messageLoop(HWND window) {
  MSG message{};
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    // The Tab key walks the controls as in a dialog.
    if (IsWindow(window) && IsDialogMessageW(window, &message)) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return static_cast<int>(message.wParam);
}

// What Win32 gives the window program's run.
class Win32Host : public WindowHost {
 public:
  Dialogs& boxes() override { return m_boxes; }
  std::string embeddedResource(std::string_view name) override {
    return std::string(win::languageResourceBytes(name));
  }

  WindowController& createWindow(ProgramEnvironment environment, Dialogs& dialogs) override {
    m_window = std::make_unique<TMain>(std::move(environment), dialogs);
    m_boxes.setOwner(m_window->handle());
    return m_window->controller();
  }

  FontInstalls installEmbeddedFonts() override {
    return {.display = installEmbeddedFont(EmbeddedFont::Display),
            .footer = installEmbeddedFont(EmbeddedFont::Footer)};
  }

  bool saveScreenshot(const std::string& file) override {
    // Drawn but never shown on screen.
    SetWindowPos(m_window->handle(), nullptr, -32000, -32000, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    m_window->show(SW_SHOWNOACTIVATE);
    int width = 0;
    int height = 0;
    const std::vector<std::uint8_t> pixels = clientPicture(m_window->handle(), width, height);
    return writePng(wideFromUtf8(file), width, height, pixels.data());
  }

  void closeWindow() override {
    m_boxes.setOwner(nullptr);
    m_window.reset();
  }

  int showAndRun() override {
    m_window->centreOnScreen();
    m_window->show(SW_SHOWNORMAL);
    return messageLoop(m_window->handle());
  }

 private:
  Win32Dialogs m_boxes;
  std::unique_ptr<TMain> m_window;
};

}  // namespace

int runProgram() {
  const ParsedWindowOptions parsed = parseWindowOptions(commandLineArguments());
  if (!parsed.options) {
    say(parsed.exitStatus == 0 ? parsed.output : parsed.error, parsed.exitStatus != 0);
    return parsed.exitStatus;
  }
  registerWindowClasses(GetModuleHandleW(nullptr));
  Win32Host host;
  return runWindowProgram(host, *parsed.options);
}

}  // namespace glutwacht::win
