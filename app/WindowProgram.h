// The window program's run, the same under both toolkits: the sample game's copy, the window's
// creation and its font step, a picture of it or the player's session, and the copy's removal.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "app/Dialogs.h"
#include "app/ProgramEnvironment.h"
#include "app/WindowController.h"
#include "app/WindowOptions.h"

namespace glutwacht {

// The two install results of the embedded fonts, read as the font step reads them.
struct FontInstalls {
  std::int32_t display = 0;
  std::int32_t footer = 0;
};

// What a toolkit gives the run.
class WindowHost {
 public:
  virtual ~WindowHost() = default;

  // Modal boxes for the player.
  virtual Dialogs& boxes() = 0;
  // The bytes the program carries under `name` (one of LanguageResources); empty when it
  // carries none of that name.
  virtual std::string embeddedResource(std::string_view name) = 0;
  // Creates the main window, not shown yet, and returns its controller.
  virtual WindowController& createWindow(ProgramEnvironment environment, Dialogs& dialogs) = 0;
  // Installs the embedded fonts for this process.
  virtual FontInstalls installEmbeddedFonts() = 0;
  // Draws the window off the screen into a PNG file; false when it cannot be written.
  virtual bool saveScreenshot(const std::string& file) = 0;
  // Shows the window in the middle of the screen and runs until it is closed.
  virtual int showAndRun() = 0;
  // Destroys the main window: it must not outlive the dialogs and the game it
  // was given, as messages still reach it while it goes.
  virtual void closeWindow() = 0;
  // Runs `tidyUp` before the program ends by a signal to stop (Ctrl+C, kill, a
  // closed terminal) where the system has them; an empty function stops that.
  virtual void whenStopped(std::function<void()> tidyUp) { (void)tidyUp; }
};

// Runs the window program for `options` and returns its exit status.
int runWindowProgram(WindowHost& host, const WindowOptions& options);

}  // namespace glutwacht
