// The program as a player starts it: options, style, start-up's end, picture of the window.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <signal.h>

#include "DemoGameCopy.h"
#include "service/Version.h"

namespace glutwacht {

class ProgramTest : public QObject {
  Q_OBJECT

  struct Run {
    int exitCode = -1;
    QString errors;  // standard error
    QString output;  // standard output
  };

  QTemporaryDir m_home;

  QProcessEnvironment environment(const QString& style = {}) const {
    QProcessEnvironment variables = QProcessEnvironment::systemEnvironment();
    variables.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    variables.insert(QStringLiteral("HOME"), m_home.filePath(QStringLiteral("home")));
    variables.insert(QStringLiteral("XDG_CONFIG_HOME"), m_home.filePath(QStringLiteral("config")));
    variables.insert(QStringLiteral("TMPDIR"), temporaryFolder());
    variables.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_home.filePath(QStringLiteral("runtime")));
    variables.remove(QStringLiteral("GLUTWACHT_STYLE"));
    if (!style.isEmpty()) variables.insert(QStringLiteral("GLUTWACHT_STYLE"), style);
    return variables;
  }

  // Runs the program without a screen, with a home and temporary folder of the test's own.
  Run run(const QStringList& arguments, const QString& style = {}) {
    return runIn(environment(style), arguments);
  }

  Run runIn(const QProcessEnvironment& variables, const QStringList& arguments) {
    QProcess program;
    program.setProcessEnvironment(variables);
    program.start(QStringLiteral(GLUTWACHT_PROGRAM), arguments);
    if (!program.waitForFinished(120000)) return {};
    return {program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -1,
            QString::fromUtf8(program.readAllStandardError()),
            QString::fromUtf8(program.readAllStandardOutput())};
  }

  QString temporaryFolder() const { return m_home.filePath(QStringLiteral("tmp")); }

  // The sample game's copy a run named on the error stream, without its final separator.
  static QString demoCopy(const QString& errors) {
    static const QRegularExpression copied(
        QStringLiteral("Das Beispielspiel wurde nach (.*)/ kopiert\\."));
    return copied.match(errors).captured(1);
  }

  // Words of Qt's own English help and error texts.
  static void verifyNoEnglish(const QString& text) {
    for (const char* word : {"Usage", "Options", "options", "Arguments", "Displays", "Unknown",
                             "Missing", "Unexpected", "value", "help on", "information"}) {
      QVERIFY2(!text.contains(QLatin1String(word)), qPrintable(word + (": " + text)));
    }
  }

  QString picture() const { return m_home.filePath(QStringLiteral("fenster.png")); }

 private slots:
  void init() {
    QVERIFY(m_home.isValid());
    for (const char* folder : {"home", "config", "tmp", "runtime"}) {
      QVERIFY(QDir(m_home.path()).mkpath(QString::fromLatin1(folder)));
    }
    QFile::setPermissions(m_home.filePath(QStringLiteral("runtime")),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QFile::remove(picture());
  }

  void versionIsTheProjectOne() {
    const Run result = run({QStringLiteral("--version")});
    QCOMPARE(result.exitCode, 0);
    QVERIFY2(result.output.contains(
                 QString::fromUtf8(kVersion.data(), static_cast<qsizetype>(kVersion.size()))),
             qPrintable(result.output));
  }

  // Asked from a terminal without a display, help and version still answer.
  void helpIsGermanAndNeedsNoDisplay() {
    QProcessEnvironment noDisplay = environment();
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) {
      noDisplay.remove(QLatin1String(name));
    }
    const Run result = runIn(noDisplay, {QStringLiteral("--help")});
    QCOMPARE(result.exitCode, 0);
    QVERIFY2(result.output.startsWith(QStringLiteral("Aufruf: glutwacht [Optionen]\n")),
             qPrintable(result.output));
    for (const char* line :
         {"\nOptionen:\n", "  -h, --help ", "  -v, --version ", "  --demo ",
          "  --game-folder <ORDNER> ", "  --screenshot <DATEI> ", "Zeigt diese Hilfe und endet.",
          "Zeigt die Version und endet.", "beim Beenden wieder entfernt."}) {
      QVERIFY2(result.output.contains(QString::fromUtf8(line)), line);
    }
    verifyNoEnglish(result.output);
    QCOMPARE(result.errors, QString());

    const Run version = runIn(noDisplay, {QStringLiteral("-v")});
    QCOMPARE(version.exitCode, 0);
    QCOMPARE(version.output,
             QStringLiteral("glutwacht %1\n")
                 .arg(QString::fromUtf8(kVersion.data(), static_cast<qsizetype>(kVersion.size()))));
  }

  // German on any German locale, English on every other; the first of LANGUAGE, LC_ALL,
  // LC_MESSAGES and LANG that is set counts, and --language outweighs them all.
  void languageFollowsTheOptionThenTheLocale_data() {
    QTest::addColumn<QStringList>("variables");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("german");
    const QStringList help{QStringLiteral("--help")};
    QTest::newRow("German LANG") << QStringList{"LANG=de_DE.UTF-8"} << help << true;
    QTest::newRow("Austrian LC_ALL over LANG")
        << QStringList{"LC_ALL=de_AT.UTF-8", "LANG=en_US.UTF-8"} << help << true;
    QTest::newRow("Swiss LC_MESSAGES over LANG")
        << QStringList{"LC_MESSAGES=de_CH.UTF-8", "LANG=en_US.UTF-8"} << help << true;
    QTest::newRow("LANGUAGE over LANG")
        << QStringList{"LANGUAGE=en:de", "LANG=de_DE.UTF-8"} << help << false;
    QTest::newRow("French LANG") << QStringList{"LANG=fr_FR.UTF-8"} << help << false;
    QTest::newRow("no locale at all") << QStringList{} << help << false;
    QTest::newRow("--language en on a German system")
        << QStringList{"LANG=de_DE.UTF-8"} << QStringList{"--language", "en", "--help"} << false;
    QTest::newRow("--language=de on an English system")
        << QStringList{"LANG=en_US.UTF-8"} << QStringList{"--language=de", "--help"} << true;
  }

  void languageFollowsTheOptionThenTheLocale() {
    QFETCH(QStringList, variables);
    QFETCH(QStringList, arguments);
    QFETCH(bool, german);
    QProcessEnvironment locale = environment();
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
      locale.remove(QLatin1String(name));
    }
    for (const QString& variable : variables) {
      locale.insert(variable.section(QLatin1Char('='), 0, 0),
                    variable.section(QLatin1Char('='), 1));
    }
    const Run result = runIn(locale, arguments);
    QCOMPARE(result.exitCode, 0);
    QVERIFY2(result.output.startsWith(german ? QStringLiteral("Aufruf: glutwacht [Optionen]\n")
                                             : QStringLiteral("Usage: glutwacht [options]\n")),
             qPrintable(result.output));
  }

  void wrongCommandLineIsRefusedInGerman_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("said");
    QTest::newRow("unknown option") << QStringList{QStringLiteral("--fenster")}
                                    << QStringLiteral("Unbekannte Option \"fenster\".");
    QTest::newRow("two unknown options") << QStringList{QStringLiteral("-x"), QStringLiteral("--y")}
                                         << QStringLiteral("Unbekannte Optionen: x, y.");
    QTest::newRow("missing folder") << QStringList{QStringLiteral("--game-folder")}
                                    << QStringLiteral("Nach \"--game-folder\" fehlt ein Wert.");
    QTest::newRow("flag with a value") << QStringList{QStringLiteral("--demo=ja")}
                                       << QStringLiteral("\"--demo\" nimmt keinen Wert.");
    QTest::newRow("a name, not an option")
        << QStringList{QStringLiteral("Roma")} << QStringLiteral("Unerwartete Angabe: \"Roma\".");
  }

  // Nothing is started: no window, no copy of the sample game.
  void wrongCommandLineIsRefusedInGerman() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, said);
    const Run result =
        run(QStringList{QStringLiteral("--demo"), QStringLiteral("--screenshot"), picture()} +
            arguments);
    QCOMPARE(result.exitCode, 2);
    QCOMPARE(result.errors, said + QStringLiteral("\nHilfe: glutwacht --help\n"));
    verifyNoEnglish(result.errors);
    QVERIFY(!QFile::exists(picture()));
    QCOMPARE(QDir(temporaryFolder()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
             QStringList());
  }

  // A launcher's `--game-folder "$DIR"` with DIR unset: the remembered game stays untouched,
  // and the player reads why in a box (here, without a player, on the error stream).
  void blankGameFolderIsRefusedBeforeAnySearch() {
    testing::DemoGameCopy game;
    QVERIFY(QDir().mkpath(m_home.filePath(QStringLiteral("config/glutwacht"))));
    QFile remembered(m_home.filePath(QStringLiteral("config/glutwacht/glutwacht.ini")));
    QVERIFY(remembered.open(QIODevice::WriteOnly));
    remembered.write("[Spiel]\nOrdner=" + QByteArray::fromStdString(game.gameFolder()) + "\n");
    remembered.close();
    for (const QString& value : {QString(), QStringLiteral(" ")}) {
      const Run result =
          run({QStringLiteral("--game-folder"), value, QStringLiteral("--screenshot"), picture()});
      QCOMPARE(result.exitCode, 2);
      QCOMPARE(result.errors,
               QStringLiteral("Fehler: --game-folder nennt keinen Ordner: der Wert ist leer.\n"));
      QVERIFY(!QFile::exists(picture()));
    }
    QVERIFY(!QFile::exists(QString::fromStdString(game.gameFolder()) +
                           QStringLiteral("/Data/CSSavePfad")));
  }

  // Said before Qt looks for a display, so without one too; Qt's own options
  // are Qt's and no wrong usage.
  void wrongCommandLineWithoutDisplayIsTheGermanUsageError() {
    QProcessEnvironment noDisplay = environment();
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) {
      noDisplay.remove(QLatin1String(name));
    }
    const Run wrong = runIn(noDisplay, {QStringLiteral("--bogus")});
    QCOMPARE(wrong.exitCode, 2);
    QCOMPARE(wrong.errors,
             QStringLiteral("Unbekannte Option \"bogus\".\nHilfe: glutwacht --help\n"));

    const Run qtOptions =
        runIn(noDisplay,
              {QStringLiteral("-platform"), QStringLiteral("offscreen"), QStringLiteral("--demo"),
               QStringLiteral("--screenshot"), picture(), QStringLiteral("-reverse")});
    QCOMPARE(qtOptions.exitCode, 0);
    QVERIFY(QFile::exists(picture()));
  }

  // The copy goes when the program ends; an earlier run's copy beside it stays.
  void demoCopyIsRemovedWhenTheProgramEnds() {
    const QString earlier = temporaryFolder() + QStringLiteral("/glutwacht-demo-0123456789abcdef");
    QVERIFY(QDir().mkpath(earlier + QStringLiteral("/Data/Scenarios")));
    const Run result = run({QStringLiteral("--demo"), QStringLiteral("--screenshot"), picture()});
    QCOMPARE(result.exitCode, 0);
    const QString copy = demoCopy(result.errors);
    QVERIFY2(copy.startsWith(temporaryFolder() + QStringLiteral("/glutwacht-demo-")),
             qPrintable(result.errors));
    QVERIFY2(result.errors.endsWith(QStringLiteral("Die Kopie des Beispielspiels in %1/ wurde "
                                                   "entfernt.\n")
                                        .arg(copy)),
             qPrintable(result.errors));
    QVERIFY(!QFileInfo::exists(copy));
    QVERIFY(QFileInfo::exists(earlier + QStringLiteral("/Data/Scenarios")));
    QCOMPARE(QImage(picture()).size(), QSize(632, 450));
  }

  void demoCopyIsRemovedWhenTheProgramIsStopped_data() {
    QTest::addColumn<int>("signal");
    QTest::newRow("Ctrl+C") << SIGINT;
    QTest::newRow("kill") << SIGTERM;
    QTest::newRow("terminal closed") << SIGHUP;
  }

  void demoCopyIsRemovedWhenTheProgramIsStopped() {
    QFETCH(int, signal);
    QProcess program;
    program.setProcessEnvironment(environment());
    program.setReadChannel(QProcess::StandardError);
    program.start(QStringLiteral(GLUTWACHT_PROGRAM), {QStringLiteral("--demo")});
    QByteArray errors;
    while (!errors.contains("kopiert.\n") && program.waitForReadyRead(60000)) {
      errors += program.readAllStandardError();
    }
    const QString copy = demoCopy(QString::fromUtf8(errors));
    QVERIFY2(QFileInfo::exists(copy), errors.constData());
    QCOMPARE(::kill(static_cast<pid_t>(program.processId()), signal), 0);
    QVERIFY(program.waitForFinished(60000));
    errors += program.readAllStandardError();
    // Ended by the signal, as whoever sent it expects.
    QCOMPARE(program.exitStatus(), QProcess::CrashExit);
    QVERIFY2(
        errors.contains("Die Kopie des Beispielspiels in " + copy.toUtf8() + "/ wurde entfernt."),
        errors.constData());
    QVERIFY(!QFileInfo::exists(copy));
  }

  void screenshotOfTheSampleGame() {
    QVERIFY(QDir(m_home.filePath(QStringLiteral("home"))).mkpath(QStringLiteral("Documents")));
    const Run result = run({QStringLiteral("--demo"), QStringLiteral("--screenshot"), picture()});
    QCOMPARE(result.exitCode, 0);
    QVERIFY2(!result.errors.contains(QStringLiteral("Dateifehler")), qPrintable(result.errors));
    const QImage window(picture());
    QCOMPARE(window.size(), QSize(632, 450));
    // The maroon line above the footer, and the map preview in place of the placeholder.
    QCOMPARE(window.pixelColor(300, 396), QColor(128, 0, 0));
    QCOMPARE(window.pixelColor(300, 397), QColor(128, 0, 0));
    const QImage placeholder = QImage(QStringLiteral(":/images/placeholder.png"));
    QVERIFY(window.copy(464, 8, 150, 148) != placeholder.scaled(150, 148));
    // The first start wrote the manual into the documents folder.
    QFile manual(m_home.filePath(QStringLiteral("home/Documents/Glutwacht.pdf")));
    QVERIFY(manual.open(QIODevice::ReadOnly));
    QVERIFY(manual.read(8).startsWith("%PDF-1.4"));
  }

  // The manual a player finds is in the language the window speaks, under the same name.
  void manualIsWrittenInTheWindowsLanguage_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("manual");
    QTest::newRow("German") << QStringLiteral("de") << QStringLiteral(":/language/MANUAL");
    QTest::newRow("English") << QStringLiteral("en") << QStringLiteral(":/language/MANUAL_EN");
  }

  void manualIsWrittenInTheWindowsLanguage() {
    QFETCH(QString, language);
    QFETCH(QString, manual);
    QVERIFY(QDir(m_home.filePath(QStringLiteral("home"))).mkpath(QStringLiteral("Documents")));
    // A manual already there stays: each run starts without one.
    QFile::remove(m_home.filePath(QStringLiteral("home/Documents/Glutwacht.pdf")));
    const Run result = run({QStringLiteral("--language"), language, QStringLiteral("--demo"),
                            QStringLiteral("--screenshot"), picture()});
    QCOMPARE(result.exitCode, 0);
    QFile written(m_home.filePath(QStringLiteral("home/Documents/Glutwacht.pdf")));
    QVERIFY(written.open(QIODevice::ReadOnly));
    QFile embedded(manual);
    QVERIFY(embedded.open(QIODevice::ReadOnly));
    QVERIFY(written.readAll() == embedded.readAll());
  }

  // A player's start with --language sets the window's language for the next start without the
  // option, over the system's; another --language changes it again. (A picture taken from a
  // script follows the option but keeps nothing.)
  void windowRemembersTheLanguageChosen() {
    QProcessEnvironment german = environment();
    german.remove(QStringLiteral("LANGUAGE"));
    german.insert(QStringLiteral("LANG"), QStringLiteral("de_DE.UTF-8"));
    const auto shot = [&](const QStringList& language, const QString& name) {
      const QString file = m_home.filePath(name);
      const Run result = runIn(
          german,
          language + QStringList{QStringLiteral("--demo"), QStringLiteral("--screenshot"), file});
      if (result.exitCode != 0) qWarning("%s", qPrintable(result.errors));
      return QImage(file);
    };
    const QString settings = m_home.filePath(QStringLiteral("config/glutwacht/glutwacht.ini"));
    // The player starts the window with the option and closes it again.
    const auto startWith = [&](const char* language) {
      QProcess window;
      window.setProcessEnvironment(german);
      window.start(
          QStringLiteral(GLUTWACHT_PROGRAM),
          {QStringLiteral("--language"), QLatin1String(language), QStringLiteral("--demo")});
      const QByteArray kept = QByteArrayLiteral("Sprache=") + language;
      for (int wait = 0; wait < 600; ++wait) {
        QFile file(settings);
        if (file.open(QIODevice::ReadOnly) && file.readAll().contains(kept)) break;
        QTest::qWait(50);
      }
      window.terminate();
      return window.waitForFinished(60000);
    };

    QFile::remove(settings);  // an earlier test's remembered game
    const QImage germanWindow = shot({}, QStringLiteral("de.png"));
    const QImage englishWindow =
        shot({QStringLiteral("--language"), QStringLiteral("en")}, QStringLiteral("en.png"));
    QVERIFY(!germanWindow.isNull() && !englishWindow.isNull());
    QVERIFY(englishWindow != germanWindow);
    QVERIFY(!QFile::exists(settings));

    QVERIFY(startWith("en"));
    QCOMPARE(shot({}, QStringLiteral("remembered.png")), englishWindow);
    QVERIFY(startWith("de"));
    QCOMPARE(shot({}, QStringLiteral("remembered-again.png")), germanWindow);
  }

  void missingStyleIsReportedAndTheProgramGoesOn() {
    testing::DemoGameCopy game;
    const Run result =
        run({QStringLiteral("--game-folder"), QString::fromStdString(game.gameFolder()),
             QStringLiteral("--screenshot"), picture()},
            QStringLiteral("Marmor"));
    QCOMPARE(result.exitCode, 0);
    QVERIFY2(result.errors.contains(QStringLiteral("Stil 'Marmor' nicht gefunden")),
             qPrintable(result.errors));
    QCOMPARE(QImage(picture()).size(), QSize(632, 450));
  }

  void styleNamesCompareWithoutRegardToCase() {
    testing::DemoGameCopy game;
    const Run result =
        run({QStringLiteral("--game-folder"), QString::fromStdString(game.gameFolder()),
             QStringLiteral("--screenshot"), picture()},
            QStringLiteral("c4"));
    QCOMPARE(result.exitCode, 0);
    QVERIFY2(!result.errors.contains(QStringLiteral("nicht gefunden")), qPrintable(result.errors));
  }

  // Without a documents folder the manual is written nowhere: never into the
  // home folder itself, also not for a look at the sample game.
  void withoutDocumentsFolderNoManualIsWritten() {
    QVERIFY(QDir(m_home.filePath(QStringLiteral("home/Documents"))).removeRecursively());
    const Run result = run({QStringLiteral("--demo"), QStringLiteral("--screenshot"), picture()});
    QCOMPARE(result.exitCode, 0);
    QVERIFY(!QFileInfo::exists(m_home.filePath(QStringLiteral("home/Glutwacht.pdf"))));
    QVERIFY2(!result.errors.contains(QStringLiteral("Glutwacht.pdf")), qPrintable(result.errors));
  }

  // An error inside the start-up is shown, and the window opens all the same.
  void startUpErrorLeavesTheWindowOpen() {
    testing::DemoGameCopy game;
    // A folder where the manual's file would go: it cannot be written.
    QVERIFY(QDir(m_home.filePath(QStringLiteral("home/Documents"))).removeRecursively());
    QVERIFY(QDir(m_home.filePath(QStringLiteral("home")))
                .mkpath(QStringLiteral("Documents/Glutwacht.pdf")));
    const Run result =
        run({QStringLiteral("--game-folder"), QString::fromStdString(game.gameFolder()),
             QStringLiteral("--screenshot"), picture()});
    QCOMPARE(result.exitCode, 0);
    QVERIFY2(
        result.errors.contains(QStringLiteral("Glutwacht 2.3: Datei \"")) &&
            result.errors.contains(QStringLiteral("Glutwacht.pdf\" kann nicht erstellt werden.")),
        qPrintable(result.errors));
    QCOMPARE(QImage(picture()).size(), QSize(632, 450));
  }

  // Without a scenario folder the program ends before its window is shown.
  void gameWithoutScenarioFolderEndsTheProgram() {
    const Run result =
        run({QStringLiteral("--game-folder"), m_home.filePath(QStringLiteral("home")),
             QStringLiteral("--screenshot"), picture()});
    QCOMPARE(result.exitCode, 0);
    QVERIFY2(result.errors.contains(
                 QStringLiteral("Fehler: Es konnten kein Scenarioverzeichnis gefunden werden!")),
             qPrintable(result.errors));
    QVERIFY(!QFile::exists(picture()));
  }
};

}  // namespace glutwacht

QTEST_MAIN(glutwacht::ProgramTest)
#include "ProgramTest.moc"
