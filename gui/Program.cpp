// The program's start: options, visual style, application title, the window and its message loop.
#include "gui/Program.h"

#include <QApplication>
#include <QFile>
#include <QIcon>
#include <QSocketNotifier>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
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

int g_signalPipe[2] = {-1, -1};

void writeSignalToPipe(int signal) {
  const int savedErrno = errno;
  const auto byte = static_cast<unsigned char>(signal);
  // A full pipe already holds a signal to act on: nothing is lost.
  [[maybe_unused]] const ssize_t written = ::write(g_signalPipe[1], &byte, 1);
  errno = savedErrno;
}

// Turns SIGINT, SIGTERM and SIGHUP (Ctrl+C in the terminal, kill, a closed
// terminal) into a call in the event loop, where the program can still tidy
// up; the handler itself only writes to a pipe, as a signal handler must. A
// signal the program was started to ignore (nohup) stays ignored.
class StopSignals {
 public:
  explicit StopSignals(std::function<void(int)> onStop) : m_onStop(std::move(onStop)) {
    if (::pipe2(g_signalPipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
    m_notifier = std::make_unique<QSocketNotifier>(g_signalPipe[0], QSocketNotifier::Read);
    QObject::connect(m_notifier.get(), &QSocketNotifier::activated, [this] {
      unsigned char signal = 0;
      if (::read(g_signalPipe[0], &signal, 1) == 1) m_onStop(signal);
    });
    for (const int signal : kSignals) {
      struct sigaction previous {};
      if (::sigaction(signal, nullptr, &previous) != 0 || previous.sa_handler == SIG_IGN) continue;
      struct sigaction action {};
      action.sa_handler = writeSignalToPipe;
      sigemptyset(&action.sa_mask);
      action.sa_flags = SA_RESTART;
      if (::sigaction(signal, &action, nullptr) == 0) m_caught.push_back(signal);
    }
  }

  ~StopSignals() {
    for (const int signal : m_caught) std::signal(signal, SIG_DFL);
    m_notifier.reset();
    for (int& end : g_signalPipe) {
      if (end >= 0) ::close(end);
      end = -1;
    }
  }

  StopSignals(const StopSignals&) = delete;
  StopSignals& operator=(const StopSignals&) = delete;

  // Ends the program as the signal's own action would, for whoever started it.
  [[noreturn]] static void endBy(int signal) {
    std::signal(signal, SIG_DFL);
    std::raise(signal);
    std::_Exit(128 + signal);
  }

 private:
  static constexpr std::array<int, 3> kSignals{SIGINT, SIGTERM, SIGHUP};
  std::function<void(int)> m_onStop;
  std::unique_ptr<QSocketNotifier> m_notifier;
  std::vector<int> m_caught;
};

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

  std::string embeddedManual() override {
    QFile manual(QStringLiteral(":/manual/PDF"));
    if (!manual.open(QIODevice::ReadOnly)) return {};
    return manual.readAll().toStdString();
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

  int showAndRun() override {
    m_window->centreOnScreen();
    m_window->show();
    return QApplication::exec();
  }

  void whenStopped(std::function<void()> tidyUp) override {
    m_stopSignals.reset();
    if (!tidyUp) return;
    m_stopSignals = std::make_unique<StopSignals>([tidyUp = std::move(tidyUp)](int signal) {
      tidyUp();
      StopSignals::endBy(signal);
    });
  }

 private:
  QtDialogs m_boxes;
  std::unique_ptr<TMain> m_window;
  std::unique_ptr<StopSignals> m_stopSignals;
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
