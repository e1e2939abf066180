// The program as a player starts it: options, style, start-up's end, picture of the window.
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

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

  // Runs the program without a screen, with a home and temporary folder of the test's own.
  Run run(const QStringList& arguments, const QString& style = {}) {
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("HOME"), m_home.filePath(QStringLiteral("home")));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"),
                       m_home.filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("TMPDIR"), m_home.filePath(QStringLiteral("tmp")));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"),
                       m_home.filePath(QStringLiteral("runtime")));
    environment.remove(QStringLiteral("GLUTWACHT_STYLE"));
    if (!style.isEmpty()) environment.insert(QStringLiteral("GLUTWACHT_STYLE"), style);
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(GLUTWACHT_PROGRAM), arguments);
    if (!program.waitForFinished(120000)) return {};
    return {program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -1,
            QString::fromUtf8(program.readAllStandardError()),
            QString::fromUtf8(program.readAllStandardOutput())};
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

  void screenshotOfTheSampleGame() {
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
    QFile manual(m_home.filePath(QStringLiteral("home/Glutwacht.pdf")));
    QVERIFY(manual.open(QIODevice::ReadOnly));
    QVERIFY(manual.read(8).startsWith("%PDF-1.4"));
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

  // An error inside the start-up is shown, and the window opens all the same.
  void startUpErrorLeavesTheWindowOpen() {
    testing::DemoGameCopy game;
    QVERIFY(QDir(m_home.filePath(QStringLiteral("home"))).removeRecursively());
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
