// A fresh copy of the sample game for each window test, and the window started on it.
#pragma once

#include <QString>
#include <QTemporaryDir>
#include <QWidget>

#include <memory>
#include <string>

#include "app/ProgramEnvironment.h"

namespace glutwacht {

class TMain;

namespace testing {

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

// The window after its creation on `environment`, boxes recorded rather than
// shown, on the offscreen screen. The font step runs when `withFonts` is set.
std::unique_ptr<TMain> startWindow(const ProgramEnvironment& environment, bool withFonts = true);

// A control of the window by its name.
template <typename Control>
Control* control(const QWidget& window, const char* name) {
  return window.findChild<Control*>(QString::fromLatin1(name));
}

}  // namespace testing
}  // namespace glutwacht
