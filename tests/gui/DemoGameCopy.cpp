// A fresh copy of the sample game for each window test, and the window started on it.
#include "DemoGameCopy.h"

#include <QFile>
#include <QTest>

#include <filesystem>

#include "gui/EmbeddedFonts.h"
#include "gui/TMain.h"

namespace glutwacht::testing {
namespace {

namespace fs = std::filesystem;

fs::path fromUtf8(const std::string& text) {
  return fs::path(std::u8string(text.begin(), text.end()));
}

}  // namespace

DemoGameCopy::DemoGameCopy() {
  const fs::path root = fromUtf8(m_folder.path().toStdString());
  fs::copy(fs::path(GLUTWACHT_DEMO_SOURCE_DIR), root / "game", fs::copy_options::recursive);
  fs::create_directories(root / "Dokumente");
  fs::create_directories(root / "leer" / "Data" / "Scenarios");
}

std::string DemoGameCopy::gameFolder() const {
  return m_folder.path().toStdString() + "/game";
}

std::string DemoGameCopy::emptyGameFolder() const {
  return m_folder.path().toStdString() + "/leer";
}

std::string DemoGameCopy::scenarioFile(const std::string& name) const {
  return gameFolder() + "/Data/Scenarios/" + name;
}

std::string DemoGameCopy::readScenarioFile(const std::string& name) const {
  QFile file(QString::fromStdString(scenarioFile(name)));
  return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
}

ProgramEnvironment DemoGameCopy::environment(const std::string& gameFolder) const {
  const std::string game = gameFolder.empty() ? this->gameFolder() : gameFolder;
  const std::string documents = m_folder.path().toStdString() + "/Dokumente";
  return {.readInstallLocation = [game] { return game; },
          .rememberGameFolder = {},
          .documentsFolder = [documents] { return documents; },
          .manualPdf = "%PDF-1.4 Handbuch"};
}

std::unique_ptr<StartedWindow> startWindow(const ProgramEnvironment& environment, bool withFonts) {
  auto started = std::make_unique<StartedWindow>();
  started->window = std::make_unique<TMain>(environment, started->dialogs);
  if (started->window->controller().start() == StartupResult::Completed && withFonts) {
    installFonts(*started->window);
  }
  started->window->show();
  if (!QTest::qWaitForWindowExposed(started->window.get())) return nullptr;
  return started;
}

void installFonts(TMain& window) {
  window.controller().applyFontStep(installEmbeddedFont(EmbeddedFont::Display),
                                    installEmbeddedFont(EmbeddedFont::Footer));
}

}  // namespace glutwacht::testing
