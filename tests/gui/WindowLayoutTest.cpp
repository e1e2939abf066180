// The window's controls where the layout puts them, its border, and the order the Tab key walks.
#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QTest>

#include <memory>

#include "DemoGameCopy.h"
#include "app/WindowLayout.h"
#include "gui/StyleManager.h"
#include "gui/TMain.h"
#include "gui/ToggleSwitch.h"

namespace glutwacht {

using testing::control;

// The game copy and the window are made once and shared, and Qt Test runs the slots in the order
// of their declaration, so each slot sees the window as the earlier ones left it. That is why the
// slot that installs fonts stands last: the geometry rows compare with the unscaled design.
class WindowLayoutTest : public QObject {
  Q_OBJECT

  std::unique_ptr<testing::DemoGameCopy> m_game;
  // Declared after the game copy, so that it is destroyed first even if cleanupTestCase did not
  // run.
  std::unique_ptr<testing::StartedWindow> m_window;

  QWidget* named(const QString& name) const {
    return control<QWidget>(**m_window, qPrintable(name));
  }

 private slots:
  void initTestCase() {
    QVERIFY(applyStyle(*qApp, QStringLiteral("C4")));
    m_game = std::make_unique<testing::DemoGameCopy>();
    // The design layout, before the font step sizes the switches to their text.
    m_window = testing::startWindow(m_game->environment(), false);
    // A failure in initTestCase makes Qt Test skip the slots, so they can dereference m_window
    // unchecked.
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
    for (const layout::Place& place : layout::kPlaces) {
      // The window is no child of Main or Panel, so it has no parent name to compare.
      if (place.kind == layout::ControlKind::Window) continue;
      // The table's names are string views, so the length goes along instead of relying on a
      // closing null.
      const QString name =
          QString::fromLatin1(place.name.data(), static_cast<qsizetype>(place.name.size()));
      QTest::newRow(qPrintable(name))
          << name << QString::fromLatin1(place.parent == layout::Parent::Main ? "Main" : "Panel")
          << QRect(place.rect.left, place.rect.top, place.rect.width, place.rect.height);
    }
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

  // Every label centres its lines vertically; the window breaks them itself.
  void labelsAlignAsLaidOut_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("alignment");
    // The flags travel as plain numbers, so a failed row reads, for instance, 132 for AlignCenter
    // against 129 for AlignLeft with AlignVCenter.
    const auto row = [](const char* name, Qt::Alignment alignment) {
      QTest::newRow(name) << QString::fromLatin1(name) << static_cast<int>(alignment);
    };
    row("Info", Qt::AlignCenter);
    row("SCNStatus", Qt::AlignCenter);
    row("ChangeInfo", Qt::AlignCenter);
    row("Marmorkreis", Qt::AlignLeft | Qt::AlignVCenter);
    row("FeuergefahrLabel", Qt::AlignLeft | Qt::AlignVCenter);
    row("WettereffekteLabel", Qt::AlignLeft | Qt::AlignVCenter);
  }

  void labelsAlignAsLaidOut() {
    QFETCH(QString, name);
    QFETCH(int, alignment);
    // The cast gives null for a missing control as well as for one that is no label.
    const auto* label = qobject_cast<QLabel*>(named(name));
    QVERIFY(label != nullptr);
    QCOMPARE(static_cast<int>(label->alignment()), alignment);
    QVERIFY(!label->wordWrap());
  }

  void windowHasAFixedBorderWithOnlyTheCloseButton() {
    const TMain* window = m_window->window.get();
    QCOMPARE(window->objectName(), QStringLiteral("Main"));
    QCOMPARE(window->windowTitle(), QStringLiteral("Glutwacht"));
    const QSize client(layout::kClientSize.width, layout::kClientSize.height);
    QCOMPARE(window->size(), client);
    QCOMPARE(window->minimumSize(), client);
    // Equal minimum and maximum are what stop resizing; size() leaves the frame out and so matches
    // the client size.
    QCOMPARE(window->maximumSize(), client);
    const Qt::WindowFlags flags = window->windowFlags();
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    // With this hint Qt adds no default title bar buttons, so the close button is there because
    // its own flag asks for it.
    QVERIFY(flags.testFlag(Qt::CustomizeWindowHint));
    QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    QCOMPARE(window->backgroundRole(), QPalette::Button);
  }

  // Shift and Ctrl select several rows, as in the system's lists.
  void listIsAnExtendedSelectionListOnTheButtonFace() {
    const auto* list = control<QListWidget>(**m_window, "CSFiles");
    QCOMPARE(list->selectionMode(), QAbstractItemView::ExtendedSelection);
    QVERIFY(!list->isSortingEnabled());
    QCOMPARE(list->frameShadow(), QFrame::Sunken);
    // The viewport paints the background behind the rows, so its role counts, not the list's own.
    QCOMPARE(list->viewport()->backgroundRole(), QPalette::Button);
    QVERIFY(list->toolTip().startsWith(QStringLiteral("Alle CS Dateien des Szenarioordners")));
    QVERIFY(list->visualItemRect(list->item(0)).height() >= layout::kListItemHeight);
  }

  void tabWalksTheControlsInTheirOrder() {
    (**m_window).activateWindow();
    // Without an active window focusWidget() can be null, and the loop below dereferences it.
    QVERIFY(QTest::qWaitForWindowActive(&**m_window));
    named(QStringLiteral("CSFiles"))->setFocus(Qt::TabFocusReason);
    QStringList walked;
    QStringList order;
    // Each round notes the focused control before pressing Tab, so kFocusOrder must begin with
    // CSFiles, and after as many presses as it has entries the focus must be back there.
    for (const layout::ControlId id : layout::kFocusOrder) {
      const std::string_view name = layout::place(id).name;
      walked << QApplication::focusWidget()->objectName();
      order << QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    QCOMPARE(walked, order);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("CSFiles"));
  }

  // The line inside the panel reaches past its edges and is cut off there.
  void panelClipsItsLine() {
    const QImage picture = (**m_window).clientPicture();
    const QColor maroon(128, 0, 0);
    constexpr layout::Rect panel = layout::rectOf(layout::ControlId::Panel);
    constexpr layout::Rect line = layout::rectOf(layout::ControlId::Shape1);
    // The line's top counts from the panel's, so both are added to get a row of the window's
    // picture; one more pixel lands on the line's second row.
    constexpr int y = panel.top + line.top + 1;
    QCOMPARE(picture.pixelColor(panel.left, y), maroon);
    QCOMPARE(picture.pixelColor(panel.left + panel.width - 1, y), maroon);
    // For a panel at 10 with width 100, columns 10 and 109 must be maroon, and 8 and 111, each the
    // second pixel outside, must not.
    QVERIFY(picture.pixelColor(panel.left - 2, y) != maroon);
    QVERIFY(picture.pixelColor(panel.left + panel.width + 1, y) != maroon);
    constexpr layout::Rect footerLine = layout::rectOf(layout::ControlId::Shape2);
    QCOMPARE(picture.pixelColor(footerLine.left, footerLine.top), maroon);
    QCOMPARE(picture.pixelColor(footerLine.left + footerLine.width - 1, footerLine.top + 1),
             maroon);
  }

  // After the font step the switches still show their whole text and stay in the panel.
  void switchesGrowWithTheirTextWithinThePanel() {
    testing::installFonts(**m_window);
    for (const char* name : {"NoFire", "NoGod", "NoPain", "NoWeather"}) {
      const auto* toggle = control<ToggleSwitch>(**m_window, name);
      const layout::Place* place = layout::findPlace(name);
      QVERIFY(place != nullptr);
      const layout::Rect designed = place->rect;
      QCOMPARE(toggle->pos().x(), designed.left);
      QVERIFY(toggle->width() >= designed.width);
      QCOMPARE(toggle->size(), toggle->sizeHint());
      // right() is the last column covered: a switch at 10 with width 107 ends at 116, so the
      // panel must be at least 117 wide.
      QVERIFY(toggle->geometry().right() < layout::rectOf(layout::ControlId::Panel).width);
    }
  }
};

}  // namespace glutwacht

QTEST_MAIN(glutwacht::WindowLayoutTest)
#include "WindowLayoutTest.moc"
