// The font step: the font, size and colour of each control after each install result.
#include <QApplication>
#include <QLabel>
#include <QTest>

#include <memory>

#include "DemoGameCopy.h"
#include "gui/EmbeddedFonts.h"
#include "gui/FontStep.h"
#include "gui/StyleManager.h"
#include "gui/TMain.h"

namespace glutwacht {

using testing::control;

namespace {

// What a control wears; an empty family, a size 0 or an invalid colour stand
// for the window's font before the step.
struct Look {
  QString family;
  int size = 0;
  QColor colour;
};

Look lookOf(const QWidget& widget) {
  return {widget.font().family(), widget.font().pointSize(),
          widget.palette().color(QPalette::Active, widget.foregroundRole())};
}

const QString kDisplay = QString::fromLatin1(kDisplayFontFamily.data());
const QString kFooter = QString::fromLatin1(kFooterFontFamily.data());
const QString kCalibri = QStringLiteral("Calibri");
const QColor kDark(0x20, 0x20, 0x20);
const QString kFailure =
    QStringLiteral("Die vorgesehenen Schriftarten konnten nicht installiert werden!");

}  // namespace

class FontStepTest : public QObject {
  Q_OBJECT

  std::unique_ptr<testing::DemoGameCopy> m_game;
  std::unique_ptr<TMain> m_window;
  Look m_initial;

  Look expected(const Look& look) const {
    return {look.family.isEmpty() ? m_initial.family : look.family,
            look.size == 0 ? m_initial.size : look.size,
            look.colour.isValid() ? look.colour : m_initial.colour};
  }

  void compareLook(const char* name, const Look& wanted) const {
    const QWidget* widget = name == nullptr ? m_window.get() : control<QWidget>(*m_window, name);
    const Look actual = lookOf(*widget);
    const Look want = expected(wanted);
    const QByteArray where = name == nullptr ? QByteArray("Main") : QByteArray(name);
    QVERIFY2(actual.family == want.family, where + ": " + actual.family.toUtf8());
    QVERIFY2(actual.size == want.size, where + ": size " + QByteArray::number(actual.size));
    QVERIFY2(actual.colour == want.colour, where + ": " + actual.colour.name().toUtf8());
  }

 private slots:
  void initTestCase() { QVERIFY(applyStyle(*qApp, QStringLiteral("C4"))); }

  void init() {
    m_game = std::make_unique<testing::DemoGameCopy>();
    m_window = testing::startWindow(m_game->environment(), false);
    QVERIFY(m_window);
    m_initial = lookOf(*m_window);
  }

  void cleanup() {
    m_window.reset();
    m_game.reset();
  }

  void installResultsDecideTheFonts_data() {
    QTest::addColumn<int>("displayHandle");
    QTest::addColumn<int>("scriptHandle");
    QTest::addColumn<QString>("windowFamily");  // also NoFire's and Info's
    QTest::addColumn<bool>("windowChanged");
    QTest::addColumn<QString>("footerFamily");
    QTest::addColumn<bool>("footerTakesWindowFont");
    QTest::addColumn<QString>("footerText");

    const QString notice = QString::fromUtf8(kMakersNotice);
    QTest::newRow("both installed") << 1 << 2 << kDisplay << true << kFooter << true << notice;
    QTest::newRow("only the first installed")
        << 1 << 0 << kDisplay << true << kCalibri << true << kFailure;
    // The footer got its own face before the window fell back, so it keeps
    // the window's font from before the step.
    QTest::newRow("only the second installed")
        << 0 << 2 << kCalibri << true << kFooter << false << notice;
    QTest::newRow("neither installed")
        << 0 << 0 << kCalibri << true << kCalibri << true << kFailure;
    QTest::newRow("negative handles")
        << -1 << -1 << QString() << false << QString() << false << notice;
    QTest::newRow("first negative, second failed")
        << -1 << 0 << QString() << false << kCalibri << false << kFailure;
  }

  void installResultsDecideTheFonts() {
    QFETCH(int, displayHandle);
    QFETCH(int, scriptHandle);
    QFETCH(QString, windowFamily);
    QFETCH(bool, windowChanged);
    QFETCH(QString, footerFamily);
    QFETCH(bool, footerTakesWindowFont);
    QFETCH(QString, footerText);

    forceNextFontInstall(EmbeddedFont::Display, displayHandle);
    forceNextFontInstall(EmbeddedFont::Footer, scriptHandle);
    m_window->installFonts();

    const Look window = windowChanged ? Look{windowFamily, 11, kDark} : Look{};
    compareLook(nullptr, window);
    compareLook("NoFire", window);
    compareLook("Info", windowChanged ? Look{windowFamily, 15, kDark} : Look{});
    compareLook("SCNStatus", window);
    for (const char* follower : {"NoGod", "NoPain", "NoWeather", "CSFiles", "Beenden", "Einstellen",
                                 "Original", "FeuergefahrLabel", "ChangeInfo"}) {
      compareLook(follower, window);
    }
    const Look footerBase = footerTakesWindowFont ? window : Look{};
    compareLook("Marmorkreis", {footerFamily, footerBase.size, footerBase.colour});
    QCOMPARE(control<QLabel>(*m_window, "Marmorkreis")->text(), footerText);
  }

  // A control whose font the step set keeps it; the others follow the window.
  void controlsWithTheirOwnFontKeepItWhenTheWindowChanges() {
    forceNextFontInstall(EmbeddedFont::Display, 1);
    forceNextFontInstall(EmbeddedFont::Footer, 2);
    m_window->installFonts();
    changeWindowFont(
        *m_window,
        {.family = std::string("Serif"), .pointSize = 20, .colour = std::uint32_t{0x0000FF}});
    compareLook("Info", {kDisplay, 15, kDark});
    compareLook("NoFire", {kDisplay, 11, kDark});
    compareLook("SCNStatus", {kDisplay, 11, kDark});
    compareLook("Marmorkreis", {kFooter, 11, kDark});
    compareLook("NoGod", {QStringLiteral("Serif"), 20, QColor(Qt::blue)});
    compareLook("CSFiles", {QStringLiteral("Serif"), 20, QColor(Qt::blue)});
  }

  // The footer's face is set without bold, italics or lines, whatever it had.
  void footerFaceHasThePlainStyle() {
    auto* footer = control<QLabel>(*m_window, "Marmorkreis");
    QFont decorated = footer->font();
    decorated.setBold(true);
    decorated.setItalic(true);
    decorated.setUnderline(true);
    footer->setFont(decorated);
    forceNextFontInstall(EmbeddedFont::Display, 1);
    forceNextFontInstall(EmbeddedFont::Footer, 2);
    m_window->installFonts();
    QVERIFY(!footer->font().bold());
    QVERIFY(!footer->font().italic());
    QVERIFY(!footer->font().underline());
    QVERIFY(!footer->font().strikeOut());
  }
};

}  // namespace glutwacht

QTEST_MAIN(glutwacht::FontStepTest)
#include "FontStepTest.moc"
