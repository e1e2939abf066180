// The program's start: options, visual style, application title, the window and its message loop.
#include "gui/Program.h"

#include <QApplication>
#include <QFile>
#include <QIcon>
#include <QSocketNotifier>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/StandardErrorDialogs.h"
#include "app/Texts.h"
#include "app/WindowOptions.h"
#include "app/WindowProgram.h"
#include "gui/EmbeddedFonts.h"
#include "gui/QtDialogs.h"
#include "gui/StyleManager.h"
#include "gui/TMain.h"
#include "platform/StopSignals.h"

namespace glutwacht {
namespace {

constexpr int kUsageError = 2;

void print(std::FILE* stream, const std::string& text) {
  std::fputs(text.c_str(), stream);
}

std::vector<std::string> argumentsOf(const QStringList& arguments) {
  std::vector<std::string> result;
  for (qsizetype i = 1; i < arguments.size(); ++i) result.push_back(arguments[i].toStdString());
  return result;
}

// A missing style is said in a box, or on standard error for a picture taken
// from a script; the program goes on in the system's look.
void applyVisualStyle(QApplication& app, bool withPlayer) {
  QString name = qEnvironmentVariable(kStyleVariable);
  if (name.isEmpty()) name = QStringLiteral("C4");
  if (applyStyle(app, name)) return;
  // The title is not set yet: the box bears the program's own name.
  const auto box =
      createStyleErrorBox(QCoreApplication::applicationName(), styleNotFoundText(name));
  if (withPlayer) {
    box->exec();
  } else {
    print(stderr, boxAsLine(box->windowTitle().toStdString(), box->text().toStdString()) + "\n");
  }
}

QIcon programIcon() {
  QIcon icon;
  for (const int size : {16, 24, 32, 48, 64, 128, 256}) {
    icon.addFile(QStringLiteral(":/icons/glutwacht-%1.png").arg(size), QSize(size, size));
  }
  return icon;
}

// What Qt gives the window program's run.
class QtHost : public WindowHost {
 public:
  Dialogs& boxes() override { return m_boxes; }

  std::string embeddedResource(std::string_view name) override {
    QFile resource(QStringLiteral(":/language/") +
                   QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
    if (!resource.open(QIODevice::ReadOnly)) return {};
    return resource.readAll().toStdString();
  }

  WindowController& createWindow(ProgramEnvironment environment, Dialogs& dialogs) override {
    m_window = std::make_unique<TMain>(std::move(environment), dialogs);
    m_boxes.setOwner(m_window.get());
    return m_window->controller();
  }

  FontInstalls installEmbeddedFonts() override {
    return {.display = installEmbeddedFont(EmbeddedFont::Display),
            .footer = installEmbeddedFont(EmbeddedFont::Footer)};
  }

  bool saveScreenshot(const std::string& file) override {
    m_window->setAttribute(Qt::WA_DontShowOnScreen);
    m_window->show();
    QCoreApplication::processEvents();
    return m_window->clientPicture().save(QString::fromStdString(file), "PNG");
  }

  void closeWindow() override {
    m_boxes.setOwner(nullptr);
    m_window.reset();
  }

  int showAndRun() override {
    m_window->centreOnScreen();
    m_window->show();
    return QApplication::exec();
  }

  // A signal to stop is acted on in the event loop, where the program can still tidy up.
  void whenStopped(std::function<void()> tidyUp) override {
    m_stopNotifier.reset();
    m_stopSignals.reset();
    if (!tidyUp) return;
    m_stopSignals = std::make_unique<platform::StopSignals>();
    if (m_stopSignals->descriptor() < 0) return;
    m_stopNotifier =
        std::make_unique<QSocketNotifier>(m_stopSignals->descriptor(), QSocketNotifier::Read);
    QObject::connect(m_stopNotifier.get(), &QSocketNotifier::activated,
                     [this, tidyUp = std::move(tidyUp)] {
                       if (const int signal = m_stopSignals->takeSignal(); signal != 0) {
                         tidyUp();
                         platform::StopSignals::endBy(signal);
                       }
                     });
  }

 private:
  QtDialogs m_boxes;
  std::unique_ptr<TMain> m_window;
  std::unique_ptr<platform::StopSignals> m_stopSignals;
  std::unique_ptr<QSocketNotifier> m_stopNotifier;
};

}  // namespace

std::vector<std::string> withoutQtOptions(const std::vector<std::string>& arguments) {
  // Qt's own options (QGuiApplication's and QApplication's), which it takes out
  // of the command line itself; "--name" is read as "-name" there too.
  static constexpr std::array<std::string_view, 14> kWithValue{
      "platform",        "platformpluginpath",
      "platformtheme",   "plugin",
      "qwindowgeometry", "geometry",
      "qwindowtitle",    "title",
      "qwindowicon",     "icon",
      "session",         "display",
      "style",           "stylesheet"};
  static constexpr std::array<std::string_view, 7> kAlone{
      "reverse", "widgetcount", "nograb", "dograb", "sync", "testability", "qmljsdebugger"};
  std::vector<std::string> left;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    std::string_view name = arguments[i];
    if (name.starts_with("--")) name.remove_prefix(1);
    if (!name.starts_with('-') || name == "-") {
      left.push_back(arguments[i]);
      continue;
    }
    name.remove_prefix(1);
    const std::string_view bare = name.substr(0, name.find('='));
    const bool withValue =
        std::find(kWithValue.begin(), kWithValue.end(), bare) != kWithValue.end();
    if (withValue && bare.size() == name.size()) {
      ++i;  // the value stands in the next argument
    } else if (!withValue && std::find(kAlone.begin(), kAlone.end(), bare) == kAlone.end()) {
      left.push_back(arguments[i]);
    }
  }
  return left;
}

std::optional<int> answerWithoutWindow(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + std::min(argc, 1), argv + argc);
  // Before Qt needs a display: a wrong option is said in German with status 2
  // even where no display is, and the help and version need none.
  const ParsedWindowOptions parsed = parseWindowOptions(withoutQtOptions(arguments));
  if (parsed.options) return std::nullopt;
  print(parsed.exitStatus == 0 ? stdout : stderr,
        parsed.exitStatus == 0 ? parsed.output : parsed.error);
  return parsed.exitStatus;
}

int runProgram(QApplication& app) {
  const ParsedWindowOptions parsed = parseWindowOptions(argumentsOf(app.arguments()));
  if (!parsed.options) {
    print(parsed.exitStatus == 0 ? stdout : stderr,
          parsed.exitStatus == 0 ? parsed.output : parsed.error);
    return parsed.exitStatus;
  }
  const WindowOptions& options = *parsed.options;
  applyVisualStyle(app, options.screenshot.empty());
  QCoreApplication::setApplicationName(
      QString::fromUtf8(texts::kApplicationTitle.data(), texts::kApplicationTitle.size()));
  // The desktop file and the AppStream metadata bear this name.
  QGuiApplication::setDesktopFileName(QStringLiteral("io.github.glutwacht.Glutwacht"));
  QApplication::setWindowIcon(programIcon());
  QtHost host;
  return runWindowProgram(host, options);
}

}  // namespace glutwacht
