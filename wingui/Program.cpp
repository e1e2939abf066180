// The program's start on Windows: options, fonts, the window and its message loop.
#include "wingui/Program.h"

#include <cstdio>
#include <exception>
#include <optional>

#include "app/ProgramEnvironment.h"
#include "app/Texts.h"
#include "platform/Error.h"
#include "platform/win32/WideText.h"
#include "service/DemoGame.h"
#include "wingui/EmbeddedResources.h"
#include "wingui/Picture.h"
#include "wingui/TMain.h"
#include "wingui/Windows.h"

#include <shellapi.h>

namespace glutwacht::win {
namespace {

using platform::utf8FromWide;
using platform::wideFromUtf8;

std::vector<std::wstring> commandLineArguments() {
  int count = 0;
  LPWSTR* arguments = CommandLineToArgvW(GetCommandLineW(), &count);
  std::vector<std::wstring> result;
  for (int i = 1; i < count; ++i) result.emplace_back(arguments[i]);
  LocalFree(arguments);
  return result;
}

void writeError(const std::string& text) {
  const std::string line = text + "\n";
  std::fwrite(line.data(), 1, line.size(), stderr);
  std::fflush(stderr);
}

int saveScreenshot(TMain& window, const std::wstring& file) {
  // Drawn but never shown on screen.
  SetWindowPos(window.handle(), nullptr, -32000, -32000, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  window.show(SW_SHOWNOACTIVATE);
  window.completeListStates();
  int width = 0;
  int height = 0;
  const std::vector<std::uint8_t> pixels = window.clientPicture(width, height);
  if (writePng(file, width, height, pixels.data())) return 0;
  writeError("Das Bild " + utf8FromWide(file) + " konnte nicht geschrieben werden.");
  return 1;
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

// The window on the game in `gameFolder` (empty: wherever it is found), until it is closed.
int runWindow(const std::string& gameFolder, const std::wstring& screenshot,
              Win32Dialogs::Presentation presentation) {
  TMain window(systemEnvironment(gameFolder, embeddedManual()),
               {.presentation = presentation, .quitOnClose = true});
  const StartupResult startup = window.FormCreate();
  if (startup == StartupResult::ExitProgram) return 0;
  if (startup == StartupResult::Completed) window.installFonts();
  if (!screenshot.empty()) return saveScreenshot(window, screenshot);

  window.centreOnScreen();
  window.show(SW_SHOWNORMAL);
  return messageLoop(window.handle());
}

}  // namespace

ProgramOptions parseOptions(const std::vector<std::wstring>& arguments) {
  ProgramOptions options;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    std::wstring name = arguments[i];
    std::optional<std::wstring> value;
    if (const auto equals = name.find(L'=');
        name.starts_with(L"--") && equals != std::wstring::npos) {
      value = name.substr(equals + 1);
      name.resize(equals);
    }
    const auto takeValue = [&]() -> std::optional<std::wstring> {
      if (value) return value;
      if (i + 1 < arguments.size()) return arguments[++i];
      options.error = "Die Option " + utf8FromWide(name) + " braucht einen Wert.";
      return std::nullopt;
    };
    if (name == L"--demo" && !value) {
      options.demo = true;
    } else if (name == L"--game-folder") {
      if (const auto folder = takeValue()) options.gameFolder = utf8FromWide(*folder);
    } else if (name == L"--screenshot") {
      if (const auto file = takeValue()) options.screenshot = *file;
    } else {
      options.error = "Unbekannte Option: " + utf8FromWide(arguments[i]) +
                      "\r\nM\xC3\xB6gliche Optionen: --game-folder ORDNER, --demo, --screenshot "
                      "DATEI.png";
    }
    if (!options.error.empty()) break;
  }
  return options;
}

int runProgram() {
  const ProgramOptions options = parseOptions(commandLineArguments());
  const auto presentation = options.screenshot.empty() ? Win32Dialogs::Presentation::Modal
                                                       : Win32Dialogs::Presentation::StandardError;
  Win32Dialogs startDialogs({}, presentation);
  if (!options.error.empty()) {
    startDialogs.show({MessageKind::Error, std::string(texts::kErrorCaption), options.error});
    return 2;
  }
  registerWindowClasses(GetModuleHandleW(nullptr));

  if (!options.demo) return runWindow(options.gameFolder, options.screenshot, presentation);
  std::optional<TemporaryDemoGame> demo;
  try {
    demo.emplace();
  } catch (const Error& error) {
    startDialogs.show({MessageKind::Error, std::string(texts::kErrorCaption), error.what()});
    return 1;
  }
  writeError(demo->copiedNote());
  const int status = runWindow(demo->gameFolder(), options.screenshot, presentation);
  writeError(demo->removeWithNote());
  return status;
}

}  // namespace glutwacht::win
