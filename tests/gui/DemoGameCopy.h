// A fresh copy of the sample game for each window test, and the window started on it.
#pragma once

#include <QString>
#include <QTemporaryDir>
#include <QWidget>

#include <memory>
#include <string>

#include "app/ProgramEnvironment.h"
#include "gui/TMain.h"
#include "support/RecordingDialogs.h"

namespace glutwacht::testing {

class DemoGameCopy {
 public:
  DemoGameCopy();

  bool isValid() const { return m_folder.isValid(); }
  // The copy's game folder and a file in its scenario folder, as the program spells them.
  std::string gameFolder() const;
  std::string scenarioFile(const std::string& name) const;
  std::string readScenarioFile(const std::string& name) const;
  // A game folder without any script, next to the copy.
  std::string emptyGameFolder() const;

  // The registry names this copy (or `gameFolder`); the documents folder is the test's own.
  ProgramEnvironment environment(const std::string& gameFolder = {}) const;

 private:
  QTemporaryDir m_folder;
};

// The window after its creation on `environment`, on the offscreen screen,
// with its boxes recorded rather than shown.
struct StartedWindow {
  RecordingDialogs dialogs;
  std::unique_ptr<TMain> window;

  TMain& operator*() const { return *window; }
  TMain* operator->() const { return window.get(); }
};

// Starts the window; the font step runs with the embedded fonts when `withFonts` is set.
std::unique_ptr<StartedWindow> startWindow(const ProgramEnvironment& environment,
                                           bool withFonts = true);
// The font step with the embedded fonts, as the program runs it.
void installFonts(TMain& window);

// A control of the window by its name.
template <typename Control>
Control* control(const QWidget& window, const char* name) {
  return window.findChild<Control*>(QString::fromLatin1(name));
}

}  // namespace glutwacht::testing
