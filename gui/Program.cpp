// The program's start: options, visual style, application title, the window and its message loop.
#include "gui/Program.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QFile>
#include <QIcon>
#include <QImage>

#include <cstdio>
#include <optional>
#include <string>

#include "app/ProgramEnvironment.h"
#include "app/Texts.h"
#include "gui/QtDialogs.h"
#include "gui/StyleManager.h"
#include "gui/TMain.h"
#include "platform/Error.h"
#include "service/DemoGame.h"
#include "service/Version.h"

namespace glutwacht {
namespace {

struct ProgramOptions {
  bool demo = false;
  QString gameFolder;
  QString screenshot;  // empty: show the window
};

ProgramOptions parseOptions(const QApplication& app) {
  QCommandLineParser parser;
  parser.setApplicationDescription(QStringLiteral(
      "Schaltet Feuer, Götter, Seuchen und Wetter in den Szenarien von Caesar IV ab oder zu."));
  parser.addHelpOption();
  QCoreApplication::setApplicationVersion(
      QString::fromUtf8(kVersion.data(), static_cast<qsizetype>(kVersion.size())));
  parser.addVersionOption();
  const QCommandLineOption demo(
      QStringLiteral("demo"),
      QStringLiteral("Arbeitet auf einer frischen Kopie des Beispielspiels."));
  const QCommandLineOption gameFolder(
      QStringLiteral("game-folder"),
      QStringLiteral("Der Ordner des Spiels, statt ihn in der Registry zu suchen."),
      QStringLiteral("ORDNER"));
  const QCommandLineOption screenshot(
      QStringLiteral("screenshot"),
      QStringLiteral("Speichert das Fenster nach dem Start als PNG und beendet sich; "
                     "Meldungen gehen an die Standardfehlerausgabe."),
      QStringLiteral("DATEI"));
  parser.addOptions({demo, gameFolder, screenshot});
  parser.process(app);
  return {.demo = parser.isSet(demo),
          .gameFolder = parser.value(gameFolder),
          .screenshot = parser.value(screenshot)};
}

void applyVisualStyle(QApplication& app, QtDialogs& dialogs) {
  QString name = qEnvironmentVariable(kStyleVariable);
  if (name.isEmpty()) name = QStringLiteral("C4");
  if (applyStyle(app, name)) return;
  // The title is not set yet: the box bears the program's own name.
  const auto box =
      createStyleErrorBox(QCoreApplication::applicationName(), styleNotFoundText(name));
  dialogs.showBox(*box);
}

QIcon programIcon() {
  QIcon icon;
  for (const int size : {16, 24, 32, 48, 64, 128, 256}) {
    icon.addFile(QStringLiteral(":/icons/glutwacht-%1.png").arg(size), QSize(size, size));
  }
  return icon;
}

std::string embeddedManual() {
  QFile manual(QStringLiteral(":/manual/PDF"));
  if (!manual.open(QIODevice::ReadOnly)) return {};
  return manual.readAll().toStdString();
}

int saveScreenshot(TMain& window, const QString& file) {
  window.setAttribute(Qt::WA_DontShowOnScreen);
  window.show();
  QCoreApplication::processEvents();
  if (window.clientPicture().save(file, "PNG")) return 0;
  std::fprintf(stderr, "Das Bild %s konnte nicht geschrieben werden.\n", qPrintable(file));
  return 1;
}

// The window on the game in `gameFolder` (empty: wherever it is found), until it is closed.
int runWindow(const std::string& gameFolder, const ProgramOptions& options,
              QtDialogs::Presentation presentation) {
  TMain window(systemEnvironment(gameFolder, embeddedManual()), presentation);
  const StartupResult startup = window.FormCreate();
  if (startup == StartupResult::ExitProgram) return 0;
  if (startup == StartupResult::Completed) window.installFonts();
  if (!options.screenshot.isEmpty()) return saveScreenshot(window, options.screenshot);

  window.centreOnScreen();
  window.show();
  return QApplication::exec();
}

}  // namespace

int runProgram(QApplication& app) {
  const ProgramOptions options = parseOptions(app);
  const auto presentation = options.screenshot.isEmpty() ? QtDialogs::Presentation::Modal
                                                         : QtDialogs::Presentation::StandardError;
  QtDialogs startDialogs(nullptr, {}, presentation);
  applyVisualStyle(app, startDialogs);
  QCoreApplication::setApplicationName(
      QString::fromUtf8(texts::kApplicationTitle.data(), texts::kApplicationTitle.size()));
  QGuiApplication::setDesktopFileName(QStringLiteral("glutwacht"));
  QApplication::setWindowIcon(programIcon());

  std::string gameFolder = options.gameFolder.toStdString();
  std::optional<TemporaryDemoGame> demo;
  if (options.demo) {
    try {
      demo.emplace();
    } catch (const Error& error) {
      startDialogs.show({MessageKind::Error, std::string(texts::kErrorCaption), error.what()});
      return 1;
    }
    gameFolder = demo->gameFolder();
    std::fprintf(stderr, "%s\n", demo->copiedNote().c_str());
  }

  const int status = runWindow(gameFolder, options, presentation);
  if (demo) std::fprintf(stderr, "%s\n", demo->removeWithNote().c_str());
  return status;
}

}  // namespace glutwacht
