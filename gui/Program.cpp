// The program's start: options, visual style, application title, the window and its message loop.
#include "gui/Program.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QSocketNotifier>
#include <QTranslator>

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
#include <utility>
#include <vector>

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

constexpr int kUsageError = 2;

constexpr const char* kDescription =
    "Schaltet Feuer, Götter, Seuchen und Wetter in den Szenarien von Caesar IV ab oder zu.";
constexpr const char* kHelpFooter =
    "Ohne --game-folder sucht Glutwacht das Spiel selbst: im Registryeintrag des Spiels, bei "
    "Steam, GOG, Heroic, Lutris und Bottles und in jedem Wine- oder Proton-Präfix.\n"
    "Mehr dazu auf der Handbuchseite: man glutwacht";

// The window program's options, with their German descriptions.
struct OptionSet {
  QCommandLineOption help{{QStringLiteral("h"), QStringLiteral("help")},
                          QStringLiteral("Zeigt diese Hilfe und endet.")};
  QCommandLineOption version{{QStringLiteral("v"), QStringLiteral("version")},
                             QStringLiteral("Zeigt die Version und endet.")};
  QCommandLineOption demo{
      QStringLiteral("demo"),
      QStringLiteral("Arbeitet auf einer frischen Kopie des Beispielspiels; die Kopie wird "
                     "beim Beenden wieder entfernt.")};
  QCommandLineOption gameFolder{
      QStringLiteral("game-folder"),
      QStringLiteral("Der Ordner des Spiels (der Ordner mit Data/Scenarios), statt ihn zu suchen."),
      QStringLiteral("ORDNER")};
  QCommandLineOption screenshot{
      QStringLiteral("screenshot"),
      QStringLiteral("Speichert das Fenster nach dem Start als PNG und beendet sich; "
                     "Meldungen gehen an die Standardfehlerausgabe."),
      QStringLiteral("DATEI")};

  QList<QCommandLineOption> all() const { return {help, version, demo, gameFolder, screenshot}; }

  void addTo(QCommandLineParser& parser) const {
    // "-visual" is one of Qt's own options, not -v followed by "isual".
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.addOptions(all());
  }
};

struct ProgramOptions {
  bool demo = false;
  QString gameFolder;
  QString screenshot;  // empty: show the window
};

void print(std::FILE* stream, const QString& text) {
  std::fputs(text.toUtf8().constData(), stream);
}

// `text` broken into lines of at most `width` characters, each after the first
// indented by `indent` blanks; a line break in `text` starts a new paragraph.
QString wrapped(const QString& text, qsizetype width, qsizetype indent) {
  QStringList lines;
  for (const QString& paragraph : text.split(QLatin1Char('\n'))) {
    QString line;
    for (const QString& word : paragraph.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
      if (!line.isEmpty() && line.size() + 1 + word.size() > width) {
        lines << line;
        line.clear();
      }
      line += (line.isEmpty() ? QString() : QStringLiteral(" ")) + word;
    }
    lines << line;
  }
  return lines.join(QLatin1Char('\n') + QString(indent, QLatin1Char(' ')));
}

// Qt's own help names its parts in English and offers Qt's options with
// English descriptions; this one is German throughout.
QString helpText(const OptionSet& options) {
  constexpr qsizetype kLineWidth = 79;
  QList<std::pair<QString, QString>> rows;
  qsizetype nameWidth = 0;
  for (const QCommandLineOption& option : options.all()) {
    QStringList names;
    for (const QString& name : option.names()) {
      names << (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
    }
    QString left = names.join(QStringLiteral(", "));
    if (!option.valueName().isEmpty()) left += QStringLiteral(" <%1>").arg(option.valueName());
    nameWidth = std::max(nameWidth, left.size());
    rows.append({left, option.description()});
  }
  const qsizetype indent = 2 + nameWidth + 2;
  QString text = QStringLiteral("Aufruf: glutwacht [Optionen]\n") +
                 QString::fromUtf8(kDescription) + QStringLiteral("\n\nOptionen:\n");
  for (const auto& [left, description] : rows) {
    text += QStringLiteral("  ") + left.leftJustified(nameWidth + 2) +
            wrapped(description, kLineWidth - indent, indent) + QLatin1Char('\n');
  }
  return text + QLatin1Char('\n') + wrapped(QString::fromUtf8(kHelpFooter), kLineWidth, 0) +
         QLatin1Char('\n');
}

// German for the errors QCommandLineParser reports: Qt's own texts are
// English, and its translations need not be installed.
class CommandLineErrorTexts : public QTranslator {
 public:
  bool isEmpty() const override { return false; }

  QString translate(const char* context, const char* sourceText, const char* /*disambiguation*/,
                    int /*n*/) const override {
    static constexpr std::array<std::pair<const char*, const char*>, 4> kTexts{{
        {"Unknown option '%1'.", "Unbekannte Option \"%1\"."},
        {"Unknown options: %1.", "Unbekannte Optionen: %1."},
        {"Missing value after '%1'.", "Nach \"%1\" fehlt ein Wert."},
        {"Unexpected value after '%1'.", "\"%1\" nimmt keinen Wert."},
    }};
    if (qstrcmp(context, "QCommandLineParser") != 0) return {};
    for (const auto& [english, german] : kTexts) {
      if (qstrcmp(sourceText, english) == 0) return QString::fromUtf8(german);
    }
    return {};
  }
};

void reportUsageError(const QString& text) {
  print(stderr, text + QStringLiteral("\nHilfe: glutwacht --help\n"));
}

// Reads the options the application left over once it took Qt's own
// (-platform, -style …); none, after a German message, when they make no sense.
std::optional<ProgramOptions> readOptions(const QApplication& app) {
  const OptionSet options;
  QCommandLineParser parser;
  options.addTo(parser);
  CommandLineErrorTexts germanErrors;
  QCoreApplication::installTranslator(&germanErrors);
  const bool parsed = parser.parse(app.arguments());
  const QString error = parser.errorText();
  QCoreApplication::removeTranslator(&germanErrors);
  if (!parsed) {
    reportUsageError(error);
    return std::nullopt;
  }
  if (!parser.positionalArguments().isEmpty()) {
    reportUsageError(QStringLiteral("Unerwartete Angabe: \"%1\".")
                         .arg(parser.positionalArguments().constFirst()));
    return std::nullopt;
  }
  return ProgramOptions{.demo = parser.isSet(options.demo),
                        .gameFolder = parser.value(options.gameFolder),
                        .screenshot = parser.value(options.screenshot)};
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
  window.completeListStates();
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

void say(const std::string& note) {
  std::fprintf(stderr, "%s\n", note.c_str());
}

}  // namespace

std::optional<int> answerWithoutWindow(int argc, char** argv) {
  QStringList arguments;
  for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
  const OptionSet options;
  QCommandLineParser parser;
  options.addTo(parser);
  // Qt's own options are not taken out yet, so the parser may call them
  // unknown; runProgram reports what is really wrong.
  parser.parse(arguments);
  if (parser.isSet(options.help)) {
    print(stdout, helpText(options));
    return 0;
  }
  if (parser.isSet(options.version)) {
    print(stdout,
          QStringLiteral("glutwacht %1\n")
              .arg(QString::fromUtf8(kVersion.data(), static_cast<qsizetype>(kVersion.size()))));
    return 0;
  }
  return std::nullopt;
}

int runProgram(QApplication& app) {
  const std::optional<ProgramOptions> options = readOptions(app);
  if (!options) return kUsageError;
  const auto presentation = options->screenshot.isEmpty() ? QtDialogs::Presentation::Modal
                                                          : QtDialogs::Presentation::StandardError;
  QtDialogs startDialogs(nullptr, {}, presentation);
  applyVisualStyle(app, startDialogs);
  QCoreApplication::setApplicationName(
      QString::fromUtf8(texts::kApplicationTitle.data(), texts::kApplicationTitle.size()));
  // The desktop file and the AppStream metadata bear this name.
  QGuiApplication::setDesktopFileName(QStringLiteral("io.github.glutwacht.Glutwacht"));
  QApplication::setWindowIcon(programIcon());

  if (!options->demo) return runWindow(options->gameFolder.toStdString(), *options, presentation);
  std::optional<TemporaryDemoGame> demo;
  try {
    demo.emplace();
  } catch (const Error& error) {
    startDialogs.show({MessageKind::Error, std::string(texts::kErrorCaption), error.what()});
    return 1;
  }
  // Stopped from the terminal (Ctrl+C, as scripts/run-demo says) or by the
  // system, the run leaves no copy behind either.
  const StopSignals stopSignals([&demo](int signal) {
    say(demo->removeWithNote());
    StopSignals::endBy(signal);
  });
  say(demo->copiedNote());
  const int status = runWindow(demo->gameFolder(), *options, presentation);
  say(demo->removeWithNote());
  return status;
}

}  // namespace glutwacht
