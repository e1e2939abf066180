// The Win32 window started on a fresh copy of the sample game, with the boxes recorded, and the
// messages that drive it.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "support/RecordingDialogs.h"
#include "support/Sandbox.h"
#include "wingui/TMain.h"

namespace glutwacht::testing {

class WindowTest : public Sandbox {
 protected:
  WindowTest();
  ~WindowTest() override;

  // The registry names the copy (or `gameFolder`); the documents folder is the test's own.
  ProgramEnvironment environment(const std::string& gameFolder = {}) const;
  // The window after its creation, on screen but not active, boxes recorded.
  std::unique_ptr<win::TMain> start(const ProgramEnvironment& environment, bool withFonts = true);
  std::unique_ptr<win::TMain> start() { return start(environment()); }
  // The font step with the faces the program carries.
  static void installFonts(win::TMain& window);

  std::string gameFolder() const { return path("game") + "\\"; }
  std::string scenario(std::string_view name) const {
    return std::string("game/Data/Scenarios/").append(name);
  }

  // The player's actions, as the system delivers them.
  // `keys`: MK_CONTROL, MK_SHIFT, as the mouse message carries them.
  static void clickRow(win::TMain& window, int row, WPARAM keys = 0);
  static int rowOf(win::TMain& window, std::wstring_view entry);
  static void clickButton(win::TMain& window, std::string_view name);
  static void clickSwitch(win::TMain& window, std::string_view name);
  static void pressKey(HWND control, WPARAM key);
  // Holds Ctrl or Shift down for the key presses that follow, until released.
  static void holdKey(int key, bool down);
  static void typeCharacter(HWND control, wchar_t character);
  static void pumpMessages();
  // The window moved to a monitor of `dpi` dots per inch, as the system tells it; the suggested
  // frame is large enough for any layout.
  static void moveToDensity(win::TMain& window, int dpi);

  static std::wstring textOf(HWND control);
  static bool isOn(win::TMain& window, std::string_view name);
  // The boxes shown so far, caption and text, for a failure message.
  std::string describeBoxes() const;

  RecordingDialogs dialogs;
};

}  // namespace glutwacht::testing
