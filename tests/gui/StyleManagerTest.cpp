// Style lookup by name, the failure text, and the look that the style "C4" gives.
#include "gui/StyleManager.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QStyle>
#include <QTest>

#include <initializer_list>

namespace glutwacht {

class StyleManagerTest : public QObject {
  Q_OBJECT

 private slots:
  void looksUpNamesWithoutRegardToCase_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("found");
    QTest::newRow("as registered") << "C4" << true;
    QTest::newRow("lower case") << "c4" << true;
    QTest::newRow("another style") << "Marmor" << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("leading blank") << " C4" << false;
    QTest::newRow("longer name") << "C4 Marmor" << false;
  }

  void looksUpNamesWithoutRegardToCase() {
    QFETCH(QString, name);
    QFETCH(bool, found);
    const auto style = findStyle(name);
    QCOMPARE(style.has_value(), found);
    if (style) {
      QCOMPARE(style->name, QStringLiteral("C4"));
      QCOMPARE(style->version, QStringLiteral("2.0"));
    }
  }

  void unknownStyleChangesNothingAndNamesItself() {
    QStyle* before = QApplication::style();
    const QString sheetBefore = qApp->styleSheet();
    QVERIFY(!applyStyle(*qApp, QStringLiteral("Marmor")));
    QCOMPARE(QApplication::style(), before);
    QCOMPARE(qApp->styleSheet(), sheetBefore);
    QCOMPARE(styleNotFoundText(QStringLiteral("Marmor")),
             QStringLiteral("Stil 'Marmor' nicht gefunden"));
  }

  void appliesMarbleMaroonAndBronze() {
    QVERIFY(applyStyle(*qApp, QStringLiteral("c4")));
    QCOMPARE(QApplication::style()->objectName(), QStringLiteral("C4"));
    const QPalette palette = QApplication::palette();
    // The window and the lists wear the button face, and selections are maroon.
    QCOMPARE(palette.color(QPalette::Window), palette.color(QPalette::Button));
    QCOMPARE(palette.color(QPalette::Base), palette.color(QPalette::Button));
    QCOMPARE(palette.color(QPalette::Highlight), QColor(128, 0, 0));
  }

  void listIsDrawnOnTheButtonFace() {
    QVERIFY(applyStyle(*qApp, QStringLiteral("C4")));
    QListWidget list;
    list.addItems({QStringLiteral("Amida.cs"), QStringLiteral("Roma.cs")});
    list.resize(278, 302);
    const QImage picture = list.grab().toImage();
    // Well inside the list, below its entries, only the background shows.
    QCOMPARE(picture.pixelColor(140, 250), QApplication::palette().color(QPalette::Button));
  }

  // The window's font step sets only the window's font and relies on every
  // control that has no font of its own following it, also inside the panel.
  void controlsFollowAFontSetOnTheWindowLater() {
    QVERIFY(applyStyle(*qApp, QStringLiteral("C4")));
    QWidget window;
    auto* panel = new QFrame(&window);
    auto* toggle = new QCheckBox(QStringLiteral("deaktiviert"), panel);
    toggle->setProperty("toggleSwitch", true);
    auto* button = new QPushButton(QStringLiteral("Beenden"), &window);
    auto* list = new QListWidget(&window);
    window.show();
    QCoreApplication::processEvents();

    QFont font(QStringLiteral("Serif"));
    font.setPointSize(11);
    window.setFont(font);
    QCoreApplication::processEvents();
    for (const QWidget* control :
         std::initializer_list<const QWidget*>{panel, toggle, button, list}) {
      QCOMPARE(control->font().family(), font.family());
      QCOMPARE(control->font().pointSize(), 11);
    }
  }

  // The thumb sits on the left when the switch is off and on the right when on.
  void toggleSwitchShowsItsStateByTheThumb_data() {
    QTest::addColumn<bool>("on");
    QTest::addColumn<int>("thumbX");
    QTest::addColumn<int>("trackX");
    QTest::newRow("on") << true << 40 << 10;
    QTest::newRow("off") << false << 10 << 40;
  }

  void toggleSwitchShowsItsStateByTheThumb() {
    QFETCH(bool, on);
    QFETCH(int, thumbX);
    QFETCH(int, trackX);
    QVERIFY(applyStyle(*qApp, QStringLiteral("C4")));
    QCheckBox toggle(QStringLiteral("deaktiviert"));
    toggle.setProperty("toggleSwitch", true);
    toggle.setChecked(on);
    QCOMPARE(toggle.style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, &toggle), 50);
    QCOMPARE(toggle.style()->pixelMetric(QStyle::PM_IndicatorHeight, nullptr, &toggle), 20);
    toggle.resize(107, 20);
    const QImage picture = toggle.grab().toImage();
    const auto isMaroon = [](QColor c) { return c.red() > 80 && c.green() < 40 && c.blue() < 40; };
    QVERIFY(isMaroon(picture.pixelColor(thumbX, 10)));
    QVERIFY(!isMaroon(picture.pixelColor(trackX, 10)));
  }
};

}  // namespace glutwacht

QTEST_MAIN(glutwacht::StyleManagerTest)
#include "StyleManagerTest.moc"
