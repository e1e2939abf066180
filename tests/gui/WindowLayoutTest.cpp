// The window's controls where the layout puts them, its border, and the order the Tab key walks.
#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QTest>

#include <memory>

#include "DemoGameCopy.h"
#include "gui/StyleManager.h"
#include "gui/TMain.h"
#include "gui/ToggleSwitch.h"

namespace glutwacht {

using testing::control;

class WindowLayoutTest : public QObject {
  Q_OBJECT

  std::unique_ptr<testing::DemoGameCopy> m_game;
  std::unique_ptr<TMain> m_window;

  QWidget* named(const QString& name) const {
    return control<QWidget>(*m_window, qPrintable(name));
  }

 private slots:
  void initTestCase() {
    QVERIFY(applyStyle(*qApp, QStringLiteral("C4")));
    m_game = std::make_unique<testing::DemoGameCopy>();
    // The design layout, before the font step sizes the switches to their text.
    m_window = testing::startWindow(m_game->environment(), false);
    QVERIFY(m_window);
  }
  void cleanupTestCase() {
    m_window.reset();
    m_game.reset();
  }

  // Positions within the parent: the window, or the settings panel.
  void controlsStandWhereTheLayoutPutsThem_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QRect>("geometry");
    const auto row = [](const char* name, const char* parent, QRect geometry) {
      QTest::newRow(name) << QString::fromLatin1(name) << QString::fromLatin1(parent) << geometry;
    };
    row("Image1", "Main", {8, 8, 278, 75});
    row("CSFiles", "Main", {8, 88, 278, 302});
    row("Info", "Main", {301, 8, 150, 65});
    row("SCNStatus", "Main", {301, 79, 150, 42});
    row("ChangeInfo", "Main", {301, 135, 150, 21});
    row("Image2", "Main", {464, 8, 150, 148});
    row("Panel", "Main", {301, 166, 313, 224});
    row("Shape2", "Main", {9, 396, 605, 2});
    row("Marmorkreis", "Main", {8, 404, 278, 35});
    row("Beenden", "Main", {301, 404, 313, 35});
    row("Shape1", "Panel", {-4, 9, 320, 2});
    row("FeuergefahrLabel", "Panel", {20, 31, 125, 20});
    row("GotteffekteLabel", "Panel", {20, 57, 125, 20});
    row("SeuchengefahrLabel", "Panel", {20, 83, 125, 20});
    row("WettereffekteLabel", "Panel", {20, 109, 125, 20});
    row("NoFire", "Panel", {158, 31, 107, 20});
    row("NoGod", "Panel", {158, 57, 107, 20});
    row("NoPain", "Panel", {158, 83, 107, 20});
    row("NoWeather", "Panel", {158, 109, 107, 20});
    row("Einstellen", "Panel", {0, 149, 313, 35});
    row("Original", "Panel", {0, 189, 313, 35});
  }

  void controlsStandWhereTheLayoutPutsThem() {
    QFETCH(QString, name);
    QFETCH(QString, parent);
    QFETCH(QRect, geometry);
    const QWidget* widget = named(name);
    QVERIFY2(widget != nullptr, qPrintable(name));
    QCOMPARE(widget->parentWidget()->objectName(), parent);
    QCOMPARE(widget->geometry(), geometry);
  }

  void labelsAlignAndWrapAsLaidOut_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("alignment");
    QTest::addColumn<bool>("wordWrap");
    const auto row = [](const char* name, Qt::Alignment alignment, bool wrap) {
      QTest::newRow(name) << QString::fromLatin1(name) << static_cast<int>(alignment) << wrap;
    };
    row("Info", Qt::AlignCenter, true);
    row("SCNStatus", Qt::AlignCenter, true);
    row("ChangeInfo", Qt::AlignCenter, false);
    row("Marmorkreis", Qt::AlignLeft | Qt::AlignVCenter, true);
    row("FeuergefahrLabel", Qt::AlignLeft | Qt::AlignVCenter, false);
    row("WettereffekteLabel", Qt::AlignLeft | Qt::AlignVCenter, false);
  }

  void labelsAlignAndWrapAsLaidOut() {
    QFETCH(QString, name);
    QFETCH(int, alignment);
    QFETCH(bool, wordWrap);
    const auto* label = qobject_cast<QLabel*>(named(name));
    QVERIFY(label != nullptr);
    QCOMPARE(static_cast<int>(label->alignment()), alignment);
    QCOMPARE(label->wordWrap(), wordWrap);
  }

  void windowHasAFixedBorderWithOnlyTheCloseButton() {
    QCOMPARE(m_window->objectName(), QStringLiteral("Main"));
    QCOMPARE(m_window->windowTitle(), QStringLiteral("Glutwacht"));
    QCOMPARE(m_window->size(), QSize(632, 450));
    QCOMPARE(m_window->minimumSize(), QSize(632, 450));
    QCOMPARE(m_window->maximumSize(), QSize(632, 450));
    const Qt::WindowFlags flags = m_window->windowFlags();
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(flags.testFlag(Qt::CustomizeWindowHint));
    QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    QCOMPARE(m_window->backgroundRole(), QPalette::Button);
  }

  void listIsASingleSelectionListOnTheButtonFace() {
    const auto* list = control<QListWidget>(*m_window, "CSFiles");
    QCOMPARE(list->selectionMode(), QAbstractItemView::SingleSelection);
    QVERIFY(!list->isSortingEnabled());
    QCOMPARE(list->frameShadow(), QFrame::Sunken);
    QCOMPARE(list->viewport()->backgroundRole(), QPalette::Button);
    QVERIFY(list->toolTip().startsWith(QStringLiteral("Alle CS Dateien des Szenarioordners")));
    QVERIFY(list->visualItemRect(list->item(0)).height() >= 13);
  }

  void tabWalksTheControlsInTheirOrder() {
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    named(QStringLiteral("CSFiles"))->setFocus(Qt::TabFocusReason);
    QStringList walked;
    for (int step = 0; step < 8; ++step) {
      walked << QApplication::focusWidget()->objectName();
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    QCOMPARE(walked, (QStringList{"CSFiles", "Beenden", "Einstellen", "Original", "NoFire", "NoGod",
                                  "NoPain", "NoWeather"}));
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("CSFiles"));
  }

  // The line inside the panel reaches past its edges and is cut off there.
  void panelClipsItsLine() {
    const QImage picture = m_window->clientPicture();
    const QColor maroon(128, 0, 0);
    QCOMPARE(picture.pixelColor(301, 176), maroon);
    QCOMPARE(picture.pixelColor(613, 176), maroon);
    QVERIFY(picture.pixelColor(299, 176) != maroon);
    QVERIFY(picture.pixelColor(615, 176) != maroon);
    QCOMPARE(picture.pixelColor(9, 396), maroon);
    QCOMPARE(picture.pixelColor(613, 397), maroon);
  }

  // After the font step the switches still show their whole text and stay in the panel.
  void switchesGrowWithTheirTextWithinThePanel() {
    m_window->installFonts();
    for (const char* name : {"NoFire", "NoGod", "NoPain", "NoWeather"}) {
      const auto* toggle = control<ToggleSwitch>(*m_window, name);
      QCOMPARE(toggle->pos().x(), 158);
      QVERIFY(toggle->width() >= 107);
      QCOMPARE(toggle->size(), toggle->sizeHint());
      QVERIFY(toggle->geometry().right() < 313);
    }
  }
};

}  // namespace glutwacht

QTEST_MAIN(glutwacht::WindowLayoutTest)
#include "WindowLayoutTest.moc"
