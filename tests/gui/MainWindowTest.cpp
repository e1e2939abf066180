// The Qt window draws what its controller tells it, and hands the player's mouse and keys to it:
// on a copy of the sample game, with the boxes recorded.
#include <QApplication>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <memory>

#include "DemoGameCopy.h"
#include "gui/C4Style.h"
#include "gui/ScriptList.h"
#include "gui/StyleManager.h"
#include "gui/TMain.h"
#include "gui/ToggleSwitch.h"

namespace glutwacht {

using testing::control;

namespace {

const QColor kDark(0x20, 0x20, 0x20);

}  // namespace

class MainWindowTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<testing::DemoGameCopy> m_game;
  std::unique_ptr<testing::StartedWindow> m_window;

  // A label's text with the lines it was broken into joined again.
  QString text(const char* label) const {
    return control<QLabel>(**m_window, label)->text().replace(QLatin1Char('\n'), QLatin1Char(' '));
  }
  ScriptList* list() const { return control<ScriptList>(**m_window, "CSFiles"); }
  ToggleSwitch* toggle(const char* name) const { return control<ToggleSwitch>(**m_window, name); }
  QPushButton* button(const char* name) const { return control<QPushButton>(**m_window, name); }
  const std::vector<Message>& boxes() const { return m_window->dialogs.shown; }
  QString stateShown(int row) const {
    return list()->item(row)->data(ScriptList::kStateRole).toString();
  }

  void clickEntry(int row, Qt::KeyboardModifiers modifiers = {}) {
    QTest::mouseClick(list()->viewport(), Qt::LeftButton, modifiers,
                      list()->visualItemRect(list()->item(row)).center());
  }

  QStringList checkedToggles() const {
    QStringList names;
    for (const char* name : {"NoFire", "NoGod", "NoPain", "NoWeather"}) {
      if (toggle(name)->isChecked()) names << QString::fromLatin1(name);
    }
    return names;
  }

 private slots:
  void initTestCase() { QVERIFY(applyStyle(*qApp, QStringLiteral("C4"))); }
  void init() {
    m_game = std::make_unique<testing::DemoGameCopy>();
    QVERIFY(m_game->isValid());
    m_window = testing::startWindow(m_game->environment());
    QVERIFY(m_window);
  }
  void cleanup() {
    m_window.reset();
    m_game.reset();
  }

  void controlsShowWhatTheyWereTold() {
    QCOMPARE(list()->count(), 12);
    QCOMPARE(list()->currentRow(), 0);
    QCOMPARE(list()->selectedItems().value(0)->text(), QStringLiteral("Alexandria.cs"));
    QCOMPARE(text("Info"), QStringLiteral("Alexandria"));
    QCOMPARE(text("SCNStatus"), QStringLiteral("Imperium Kampagne"));
    QCOMPARE(text("ChangeInfo"), QStringLiteral("  editierbar"));
    QCOMPARE(text("FeuergefahrLabel"), QStringLiteral("Feuergefahr"));
    QCOMPARE(button("Einstellen")->text(), QStringLiteral("Einstellungen festlegen"));
    QCOMPARE(button("Beenden")->text(), QStringLiteral("Beenden"));
    QVERIFY(button("Original")->isEnabled());
    QVERIFY(control<QFrame>(**m_window, "Panel")->isVisible());
    QCOMPARE(checkedToggles(), QStringList{});
    QCOMPARE(toggle("NoFire")->text(), QStringLiteral("möglich"));
    QVERIFY(boxes().empty());
  }

  // Each control wears the look it was given, and keeps it.
  void controlsWearTheFontsTheyWereGiven() {
    const auto look = [this](const char* name) {
      const QWidget* widget = control<QWidget>(**m_window, name);
      return std::tuple(widget->font().family(), widget->font().pointSize(),
                        widget->palette().color(QPalette::Active, widget->foregroundRole()));
    };
    const QString display = QString::fromLatin1(kDisplayFontFamily.data());
    QCOMPARE(look("Info"), std::tuple(display, 15, kDark));
    for (const char* name : {"CSFiles", "NoGod", "Einstellen", "SCNStatus"}) {
      QCOMPARE(look(name), std::tuple(display, 11, kDark));
    }
    QCOMPARE(std::get<0>(look("Marmorkreis")), QString::fromLatin1(kFooterFontFamily.data()));
    QVERIFY(!control<QLabel>(**m_window, "Marmorkreis")->font().bold());
    QCOMPARE((**m_window).font().family(), display);
  }

  void showsTheDecodedPreviewInItsOwnColours() {
    const auto& preview = m_window->window->controller().model().state().Image2;
    QVERIFY(preview);
    const QPixmap shown = control<QLabel>(**m_window, "Image2")->pixmap();
    QCOMPARE(shown.size(), QSize(preview->width, preview->height));
    // The decoder gives blue, green, red; the picture must not swap them.
    const QImage picture = shown.toImage();
    for (const QPoint at : {QPoint(0, 0), QPoint(preview->width / 2, preview->height / 3)}) {
      const std::size_t offset =
          (static_cast<std::size_t>(at.y()) * static_cast<std::size_t>(preview->width) +
           static_cast<std::size_t>(at.x())) *
          3;
      QCOMPARE(picture.pixelColor(at),
               QColor(preview->pixels[offset + 2], preview->pixels[offset + 1],
                      preview->pixels[offset]));
    }
  }

  void mouseAndModifiersSelect() {
    clickEntry(8);
    QCOMPARE(text("Info"), QStringLiteral("Roma"));
    QCOMPARE(checkedToggles(), (QStringList{"NoFire", "NoWeather"}));
    clickEntry(3, Qt::ControlModifier);
    QCOMPARE(list()->selectedItems().size(), 2);
    QCOMPARE(text("Info"), QStringLiteral("2 Skripte ausgewählt"));
    clickEntry(5, Qt::ShiftModifier);
    QCOMPARE(m_window->window->controller().model().state().CSFiles.Selected,
             (std::vector<int>{3, 4, 5}));
    QCOMPARE(list()->selectedItems().size(), 3);
    QCOMPARE(QApplication::focusWidget(), list());
    // A press below the last entry changes nothing.
    QTest::mouseClick(list()->viewport(), Qt::LeftButton, {},
                      QPoint(10, list()->viewport()->height() - 2));
    QCOMPARE(list()->selectedItems().size(), 3);
  }

  void keysSelect() {
    list()->setFocus();
    QTest::keyClick(list(), Qt::Key_Down);
    QCOMPARE(text("Info"), QStringLiteral("Caesarea"));
    QCOMPARE(boxes().size(), std::size_t{1});  // its scenario file is missing
    QCOMPARE(QApplication::focusWidget(), list());
    QTest::keyClick(list(), Qt::Key_Down);
    QCOMPARE(text("Info"), QStringLiteral("Carthago"));
    QTest::keyClick(list(), Qt::Key_R);
    QCOMPARE(list()->currentRow(), 8);
    QCOMPARE(text("Info"), QStringLiteral("Roma"));
    QTest::keyClick(list(), Qt::Key_Down, Qt::ShiftModifier);
    QCOMPARE(list()->selectedItems().size(), 2);
    QTest::keyClick(list(), Qt::Key_End);
    QCOMPARE(text("Info"), QStringLiteral("Tingis"));
    QTest::keyClick(list(), Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(list()->selectedItems().size(), 12);
    QCOMPARE(text("Info"), QStringLiteral("12 Skripte ausgewählt"));
  }

  // The summary of several states runs into the room below it, which the
  // analysis's line leaves empty, instead of being cut after two lines.
  void theSummaryOfSeveralScriptsTakesTheRoomBelowIt() {
    list()->setFocus();
    QTest::keyClick(list(), Qt::Key_A, Qt::ControlModifier);
    auto* summary = control<QLabel>(**m_window, "SCNStatus");
    QVERIFY(summary->height() > layout::rectOf(layout::ControlId::SCNStatus).height);
    QVERIFY2(!summary->text().contains(QStringLiteral("…")), qPrintable(summary->text()));
    QVERIFY(text("SCNStatus").endsWith(QStringLiteral("mit fehlender Datei")));
    QVERIFY(!control<QLabel>(**m_window, "ChangeInfo")->isVisible());
    clickEntry(0);
    QCOMPARE(summary->geometry(), QRect(301, 79, 150, 42));
    QVERIFY(control<QLabel>(**m_window, "ChangeInfo")->isVisible());
  }

  void switchesFlipByMouseAndSpaceBar() {
    QTest::mouseClick(toggle("NoFire"), Qt::LeftButton);
    toggle("NoPain")->setFocus();
    QTest::keyClick(toggle("NoPain"), Qt::Key_Space);
    QCOMPARE(checkedToggles(), (QStringList{"NoFire", "NoPain"}));
    QCOMPARE(toggle("NoFire")->text(), QStringLiteral("deaktiviert"));
    QCOMPARE(toggle("NoGod")->text(), QStringLiteral("möglich"));
    const EventToggles toggles = m_window->window->controller().model().toggles();
    QCOMPARE(toggles,
             (EventToggles{.NoFire = true, .NoGod = false, .NoPain = true, .NoWeather = false}));
  }

  // Space or Return right after an apply must never undo it through "Original wieder herstellen".
  void focusStaysOnTheApplyButtonAfterAnApply() {
    button("Einstellen")->setFocus();
    QTest::keyClick(button("Einstellen"), Qt::Key_Space);
    QCOMPARE(text("ChangeInfo"), QStringLiteral("ist editiert"));
    QCOMPARE(button("Einstellen")->text(), QStringLiteral("  Einstellungen ändern"));
    QCOMPARE(QApplication::focusWidget(), button("Einstellen"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QCOMPARE(boxes().size(), std::size_t{2});
    QCOMPARE(boxes().back().caption, std::string("Informationen"));
  }

  // After a batch every row draws its new state at once.
  void everyRowOfABatchShowsItsNewState() {
    clickEntry(4, Qt::ControlModifier);  // Gallische Küste
    clickEntry(5, Qt::ControlModifier);  // Londinium
    QTest::mouseClick(toggle("NoFire"), Qt::LeftButton);
    QTest::mouseClick(button("Einstellen"), Qt::LeftButton);
    QCOMPARE(boxes().size(), std::size_t{2});
    for (const int row : {0, 4, 5}) QCOMPARE(stateShown(row), QStringLiteral("ohne Feuer"));
    QCOMPARE(list()->selectedItems().size(), 3);
    QCOMPARE(QApplication::focusWidget(), button("Einstellen"));
  }

  // Only the player's selections run a handler, the window's own never.
  void selectingFromTheProgramRunsNoHandler() {
    list()->selectRows({8}, 8);
    QCOMPARE(text("Info"), QStringLiteral("Alexandria"));
    clickEntry(3);
    QCOMPARE(text("Info"), QStringLiteral("Corduba"));
    QCOMPARE(list()->currentRow(), 3);
  }

  void switchWithTheFocusShowsAMark() {
    ToggleSwitch* weather = toggle("NoWeather");
    (**m_window).activateWindow();
    button("Beenden")->setFocus();
    const QImage without = weather->grab().toImage();
    weather->setFocus();
    QVERIFY(weather->hasFocus());
    const QImage with = weather->grab().toImage();
    int maroon = 0;
    for (int y = 0; y < with.height(); ++y) {
      for (int x = ToggleSwitch::kTrackWidth; x < with.width(); ++x) {
        if (with.pixel(x, y) != without.pixel(x, y) &&
            with.pixelColor(x, y) == QColor(c4::kMaroon)) {
          ++maroon;
        }
      }
    }
    QVERIFY2(maroon > 10, qPrintable(QString::number(maroon)));
  }

  void beendenClosesWithoutAQuestion() {
    QTest::mouseClick(button("Beenden"), Qt::LeftButton);
    QVERIFY(!(**m_window).isVisible());
    QVERIFY(boxes().empty());
  }
};

// A scenario whose name is longer than its row and its label.
class LongNameWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { QVERIFY(applyStyle(*qApp, QStringLiteral("C4"))); }

  void drawsWholeLinesTheEllipsisAndTheFullNameAsTooltip() {
    testing::DemoGameCopy game;
    const std::string name = "Die lange Reise des Kaisers von Alexandria nach Londinium";
    for (const char* suffix : {".cs", ".scn", "_Color.dds"}) {
      QVERIFY(
          QFile::copy(QString::fromStdString(game.scenarioFile(std::string("Alexandria") + suffix)),
                      QString::fromStdString(game.scenarioFile(name + suffix))));
    }
    const auto window = testing::startWindow(game.environment());
    QVERIFY(window);
    auto* list = control<ScriptList>(**window, "CSFiles");
    const auto found = list->findItems(QString::fromStdString(name + ".cs"), Qt::MatchExactly);
    QCOMPARE(found.size(), 1);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(found.front()).center());

    const QString full = QString::fromStdString(name);
    auto* info = control<QLabel>(**window, "Info");
    const QStringList lines = info->text().split(QLatin1Char('\n'));
    QVERIFY2(lines.size() >= 2, qPrintable(info->text()));
    QVERIFY2(lines.size() * info->fontMetrics().lineSpacing() <= info->height(),
             qPrintable(info->text()));
    for (const QString& line : lines) {
      QVERIFY2(info->fontMetrics().horizontalAdvance(line) <= info->width(), qPrintable(line));
    }
    QVERIFY(full.startsWith(lines.front()));

    // The row: the name as cut to fit beside the state, the whole name its tooltip.
    const QString shown = found.front()->data(ScriptList::kShownNameRole).toString();
    QVERIFY2(shown.endsWith(QStringLiteral("…")), qPrintable(shown));
    const QFontMetrics metrics = list->fontMetrics();
    QVERIFY(metrics.horizontalAdvance(shown) + 8 +
                metrics.horizontalAdvance(found.front()->data(ScriptList::kStateRole).toString()) <=
            list->viewport()->width());
    QCOMPARE(found.front()->toolTip(), full + QStringLiteral(".cs"));
  }
};

// The window on a game whose scenario folder holds no script.
class EmptyGameWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { QVERIFY(applyStyle(*qApp, QStringLiteral("C4"))); }

  void opensWithNothingSelectedAndThePlaceholder() {
    testing::DemoGameCopy game;
    const auto window = testing::startWindow(game.environment(game.emptyGameFolder()));
    QVERIFY(window);
    QCOMPARE(control<QListWidget>(**window, "CSFiles")->count(), 0);
    QCOMPARE(control<QLabel>(**window, "Info")->text().replace(QLatin1Char('\n'), QLatin1Char(' ')),
             QStringLiteral("Keine Datei ausgewählt"));
    QCOMPARE(control<QLabel>(**window, "SCNStatus")->text(), QStringLiteral("SCNStatus"));
    QCOMPARE(control<QLabel>(**window, "Image2")->pixmap().size(), QSize(130, 130));
    // Backspace in the empty list runs the selection, which ends on the list's index error.
    QTest::keyClick(control<QListWidget>(**window, "CSFiles"), Qt::Key_Backspace);
    QCOMPARE(window->dialogs.texts(),
             std::vector<std::string>{"Listenindex außerhalb des gültigen Bereichs (-1)"});
    QVERIFY((**window).isVisible());
  }
};

}  // namespace glutwacht

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  int status = 0;
  glutwacht::MainWindowTest window;
  status |= QTest::qExec(&window, argc, argv);
  glutwacht::EmptyGameWindowTest empty;
  status |= QTest::qExec(&empty, argc, argv);
  glutwacht::LongNameWindowTest longName;
  status |= QTest::qExec(&longName, argc, argv);
  return status;
}

#include "MainWindowTest.moc"
