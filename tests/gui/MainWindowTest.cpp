// The window Main driven like a player drives it, on a copy of the sample game.
#include <QApplication>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <memory>

#include "DemoGameCopy.h"
#include "gui/C4Style.h"
#include "gui/ScriptList.h"
#include "gui/StyleManager.h"
#include "gui/TMain.h"
#include "gui/ToggleSwitch.h"

Q_DECLARE_METATYPE(glutwacht::QtDialogs::Answer)

namespace glutwacht {

using testing::control;

class MainWindowTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<testing::DemoGameCopy> m_game;
  std::unique_ptr<TMain> m_window;

  void start() {
    m_game = std::make_unique<testing::DemoGameCopy>();
    QVERIFY(m_game->isValid());
    m_window = testing::startWindow(m_game->environment());
    QVERIFY(m_window);
  }

  QString text(const char* label) const { return control<QLabel>(*m_window, label)->text(); }
  ScriptList* list() const { return control<ScriptList>(*m_window, "CSFiles"); }
  ToggleSwitch* toggle(const char* name) const { return control<ToggleSwitch>(*m_window, name); }
  QPushButton* button(const char* name) const { return control<QPushButton>(*m_window, name); }
  bool panelShown() const { return control<QFrame>(*m_window, "Panel")->isVisible(); }
  QList<QtDialogs::ShownBox> boxes() const { return m_window->dialogs().shownBoxes(); }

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
  void init() { start(); }
  void cleanup() {
    m_window.reset();
    m_game.reset();
  }

  void opensWithTheFirstScriptSelectedAndAnalysed() {
    QCOMPARE(list()->count(), 12);
    QCOMPARE(list()->currentRow(), 0);
    QCOMPARE(list()->selectedItems().value(0)->text(), QStringLiteral("Alexandria.cs"));
    QCOMPARE(text("Info"), QStringLiteral("Alexandria"));
    QCOMPARE(text("SCNStatus"), QStringLiteral("Imperium Kampagne"));
    QCOMPARE(text("ChangeInfo"), QStringLiteral("  editierbar"));
    QCOMPARE(button("Einstellen")->text(), QStringLiteral("Einstellungen festlegen"));
    QVERIFY(button("Einstellen")->isEnabled());
    QVERIFY(button("Original")->isEnabled());
    QVERIFY(panelShown());
    QCOMPARE(checkedToggles(), QStringList{});
    QVERIFY(boxes().isEmpty());
  }

  void showsTheDecodedPreviewInItsOwnColours() {
    const auto& preview = m_window->model().state().Image2;
    QVERIFY(preview);
    const QPixmap shown = control<QLabel>(*m_window, "Image2")->pixmap();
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

  void mouseSelectionShowsAnEditedScript() {
    clickEntry(8);
    QCOMPARE(text("Info"), QStringLiteral("Roma"));
    QCOMPARE(text("SCNStatus"), QStringLiteral("Original Szenario"));
    QCOMPARE(text("ChangeInfo"), QStringLiteral("ist editiert"));
    QCOMPARE(button("Einstellen")->text(), QStringLiteral("  Einstellungen ändern"));
    QCOMPARE(checkedToggles(), (QStringList{"NoFire", "NoWeather"}));
    QVERIFY(boxes().isEmpty());
  }

  void keyboardSelectsByArrowAndTypeAhead() {
    list()->setFocus();
    QTest::keyClick(list(), Qt::Key_Down);
    QCOMPARE(text("Info"), QStringLiteral("Caesarea"));
    QCOMPARE(boxes().size(), 1);
    QTest::keyClick(list(), Qt::Key_R);
    QCOMPARE(list()->currentRow(), 8);
    QCOMPARE(text("Info"), QStringLiteral("Roma"));
    QCOMPARE(text("ChangeInfo"), QStringLiteral("ist editiert"));
    QCOMPARE(boxes().size(), 1);
  }

  // Only the player's selections run the handler, the program's own never.
  void programmaticSelectionRunsNoHandler() {
    QSignalSpy clicks(list(), &ScriptList::entryClicked);
    list()->selectRow(8);
    m_window->refresh();
    QCOMPARE(clicks.count(), 0);
    QCOMPARE(text("Info"), QStringLiteral("Alexandria"));
    QCOMPARE(list()->currentRow(), 0);  // the window shows the model's selection
    clickEntry(3);
    QCOMPARE(clicks.count(), 1);
    QCOMPARE(text("Info"), QStringLiteral("Corduba"));
  }

  void missingOrFaultyCompanionFilesRaiseBoxes_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("panel");
    QTest::newRow("scenario file missing")
        << 1
        << "Es konnte keine Szenariodatei (Caesarea.scn) gefunden werden. Ohne diese Datei ist "
           "das Szeanrio nicht lauffähig!"
        << false;
    QTest::newRow("map picture missing")
        << 11
        << "Es konnte keine Kartengrafik (Tingis_Color.dds) gefunden werden. Ohne diese Grafik ist "
           "das Szenario nicht lauffähig!"
        << false;
    QTest::newRow("map picture not DXT1")
        << 6
        << "Die Grafikdatei %1Mediolanum_Color.dds ist fehlerhaft! Dies kann im Spiel zu "
           "Problemen führen."
        << true;
  }

  void missingOrFaultyCompanionFilesRaiseBoxes() {
    QFETCH(int, row);
    QFETCH(QString, expected);
    QFETCH(bool, panel);
    clickEntry(row);
    QCOMPARE(boxes().size(), 1);
    const QtDialogs::ShownBox box = boxes().front();
    QCOMPARE(box.caption, QStringLiteral("Dateifehler"));
    QCOMPARE(box.icon, QMessageBox::Critical);
    QCOMPARE(box.buttons, QStringList{"OK"});
    if (expected.contains(QStringLiteral("%1"))) {
      expected = expected.arg(QString::fromStdString(m_game->scenarioFile({})));
    }
    QCOMPARE(box.text, expected);
    QCOMPARE(panelShown(), panel);
    QCOMPARE(text("ChangeInfo"), QStringLiteral("  editierbar"));
  }

  // A missing map keeps the picture shown before.
  void missingMapKeepsThePreviousPreview() {
    clickEntry(10);
    const qint64 tarraco = control<QLabel>(*m_window, "Image2")->pixmap().cacheKey();
    clickEntry(11);
    QCOMPARE(control<QLabel>(*m_window, "Image2")->pixmap().cacheKey(), tarraco);
  }

  void switchesFlipByMouseAndSpaceBar() {
    QTest::mouseClick(toggle("NoFire"), Qt::LeftButton);
    toggle("NoPain")->setFocus();
    QTest::keyClick(toggle("NoPain"), Qt::Key_Space);
    QCOMPARE(checkedToggles(), (QStringList{"NoFire", "NoPain"}));
    QCOMPARE(toggle("NoFire")->stateText(), QStringLiteral("deaktiviert"));
    QCOMPARE(toggle("NoGod")->stateText(), QStringLiteral("möglich"));
    const EventToggles toggles = m_window->model().toggles();
    QCOMPARE(toggles,
             (EventToggles{.NoFire = true, .NoGod = false, .NoPain = true, .NoWeather = false}));
  }

  void applyWritesTheSwitchesAndShowsTheEditedScript() {
    QTest::mouseClick(toggle("NoFire"), Qt::LeftButton);
    QTest::mouseClick(button("Einstellen"), Qt::LeftButton);

    QCOMPARE(boxes().size(), 1);
    QCOMPARE(boxes().front().caption, QStringLiteral("Informationen"));
    QCOMPARE(boxes().front().icon, QMessageBox::Information);
    QCOMPARE(boxes().front().buttons, QStringList{"OK"});
    QCOMPARE(boxes().front().text,
             QStringLiteral("\nDie geänderte Datei wurde erfolgreich geschrieben!\n"));
    QCOMPARE(list()->currentRow(), 0);
    QCOMPARE(text("ChangeInfo"), QStringLiteral("ist editiert"));
    QCOMPARE(button("Einstellen")->text(), QStringLiteral("  Einstellungen ändern"));
    QCOMPARE(checkedToggles(), QStringList{"NoFire"});
    const std::string script = m_game->readScenarioFile("Alexandria.cs");
    QVERIFY(script.find("       game.SetFireCollapse(false);\r\n") != std::string::npos);
    QVERIFY(script.find("       game.SetGodEvents(true);\r\n") != std::string::npos);
  }

  void restoreFollowsTheAnswer_data() {
    QTest::addColumn<QtDialogs::Answer>("answer");
    QTest::addColumn<bool>("restored");
    QTest::newRow("Ja") << QtDialogs::Answer::Yes << true;
    QTest::newRow("closed through the title bar") << QtDialogs::Answer::ClosedByTitleBar << true;
    QTest::newRow("Nein") << QtDialogs::Answer::No << false;
  }

  void restoreFollowsTheAnswer() {
    QFETCH(QtDialogs::Answer, answer);
    QFETCH(bool, restored);
    const std::string pristine = m_game->readScenarioFile("Alexandria.cs");
    QTest::mouseClick(toggle("NoWeather"), Qt::LeftButton);
    QTest::mouseClick(button("Einstellen"), Qt::LeftButton);
    m_window->dialogs().clearShownBoxes();

    m_window->dialogs().setNextAnswer(answer);
    QTest::mouseClick(button("Original"), Qt::LeftButton);

    const QtDialogs::ShownBox question = boxes().front();
    QCOMPARE(question.caption, QStringLiteral("Bestätigen"));
    QCOMPARE(question.icon, QMessageBox::Question);
    QCOMPARE(question.buttons, (QStringList{"&Ja", "&Nein"}));
    QCOMPARE(question.defaultButton, QStringLiteral("&Ja"));
    QCOMPARE(question.text,
             QStringLiteral("\nSoll die ausgewählte Datei wirklich durch das Original ersetzt "
                            "werden ?\n"));
    QCOMPARE(boxes().size(), restored ? 2 : 1);
    QCOMPARE(m_game->readScenarioFile("Alexandria.cs") == pristine, restored);
    QCOMPARE(text("ChangeInfo"),
             restored ? QStringLiteral("  editierbar") : QStringLiteral("ist editiert"));
    QCOMPARE(checkedToggles(), restored ? QStringList{} : QStringList{"NoWeather"});
    QCOMPARE(list()->currentRow(), 0);
    if (restored) {
      QCOMPARE(boxes().back().text,
               QStringLiteral("\nDie Originaldatei wurde wieder hergestellt.\n"));
    }
  }

  void severalRowsBySelectionKeysShowOnePanelForAll() {
    clickEntry(3, Qt::ControlModifier);
    QCOMPARE(list()->selectedItems().size(), 2);
    QCOMPARE(text("Info"), QStringLiteral("2 Skripte ausgewählt"));
    clickEntry(5, Qt::ShiftModifier);
    QCOMPARE(list()->selectedItems().size(), 3);
    QCOMPARE(m_window->model().state().CSFiles.Selected, (std::vector<int>{3, 4, 5}));
    list()->setFocus();
    QTest::keyClick(list(), Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(list()->selectedItems().size(), 12);
    QCOMPARE(text("Info"), QStringLiteral("12 Skripte ausgewählt"));
    QVERIFY(panelShown());
    QVERIFY(button("Einstellen")->isEnabled());
    // Scenarios with a missing file warn only when they are selected alone.
    QVERIFY(boxes().isEmpty());
    clickEntry(8);
    QCOMPARE(list()->selectedItems().size(), 1);
    QCOMPARE(text("Info"), QStringLiteral("Roma"));
  }

  void applyToSeveralAsksOnceAndSummarises() {
    clickEntry(4, Qt::ControlModifier);  // Gallische Küste
    clickEntry(5, Qt::ControlModifier);  // Londinium
    QTest::mouseClick(toggle("NoFire"), Qt::LeftButton);
    button("Einstellen")->setFocus();
    QTest::keyClick(button("Einstellen"), Qt::Key_Space);

    QCOMPARE(boxes().size(), 2);
    QCOMPARE(boxes().front().text, QStringLiteral("\nEinstellungen für 3 Skripte festlegen?\n"));
    QVERIFY2(boxes().back().text.startsWith(QStringLiteral("\n3 von 3 Skripten wurden geändert.")),
             qPrintable(boxes().back().text));
    for (const char* script : {"Alexandria.cs", "Gallische Küste.cs", "Londinium.cs"}) {
      QVERIFY2(m_game->readScenarioFile(script).find("       game.SetFireCollapse(false);") !=
                   std::string::npos,
               script);
    }
    QCOMPARE(list()->selectedItems().size(), 3);
    QCOMPARE(list()->item(5)->data(ScriptList::kStateRole).toString(),
             QStringLiteral("ohne Feuer"));
    QCOMPARE(m_window->focusWidget(), button("Einstellen"));
  }

  // Space or Return right after an apply must never undo it through "Original wieder herstellen".
  void focusStaysOnTheApplyButtonAfterAnApply() {
    button("Einstellen")->setFocus();
    QTest::keyClick(button("Einstellen"), Qt::Key_Space);
    QCOMPARE(text("ChangeInfo"), QStringLiteral("ist editiert"));
    QCOMPARE(m_window->focusWidget(), button("Einstellen"));
    QTest::keyClick(m_window->focusWidget(), Qt::Key_Space);
    QCOMPARE(boxes().size(), 2);
    // Applied again, with no question: the focus was not on the restore button.
    QCOMPARE(boxes().back().caption, QStringLiteral("Informationen"));
  }

  void switchWithTheFocusShowsAMark() {
    ToggleSwitch* weather = toggle("NoWeather");
    m_window->activateWindow();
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
    QVERIFY(!m_window->isVisible());
    QVERIFY(boxes().isEmpty());
  }
};

// A scenario whose name is longer than its row and its label.
class LongNameWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { QVERIFY(applyStyle(*qApp, QStringLiteral("C4"))); }

  void showsWholeLinesEllipsisAndTheFullNameAsTooltip() {
    testing::DemoGameCopy game;
    const std::string name = "Die lange Reise des Kaisers von Alexandria nach Londinium";
    for (const char* suffix : {".cs", ".scn", "_Color.dds"}) {
      QVERIFY(
          QFile::copy(QString::fromStdString(game.scenarioFile(std::string("Alexandria") + suffix)),
                      QString::fromStdString(game.scenarioFile(name + suffix))));
    }
    const auto window = testing::startWindow(game.environment());
    QVERIFY(window);
    auto* list = control<ScriptList>(*window, "CSFiles");
    const auto found = list->findItems(QString::fromStdString(name + ".cs"), Qt::MatchExactly);
    QCOMPARE(found.size(), 1);
    const int row = list->row(found.front());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(row)).center());

    const QString full = QString::fromStdString(name);
    auto* info = control<QLabel>(*window, "Info");
    const QStringList lines = info->text().split(QLatin1Char('\n'));
    QVERIFY2(lines.size() >= 2, qPrintable(info->text()));
    QVERIFY2(lines.size() * info->fontMetrics().lineSpacing() <= info->height(),
             qPrintable(info->text()));
    QVERIFY2(lines.back().endsWith(QStringLiteral("…")), qPrintable(info->text()));
    for (const QString& line : lines) {
      QVERIFY2(info->fontMetrics().horizontalAdvance(line) <= info->width(), qPrintable(line));
    }
    QVERIFY(full.startsWith(lines.front()));
    QCOMPARE(info->toolTip(), full);

    const QString shown = list->shownName(row);
    QVERIFY2(shown.endsWith(QStringLiteral("…")), qPrintable(shown));
    QVERIFY(full.startsWith(shown.chopped(1)));
    QCOMPARE(list->rowToolTip(row), full + QStringLiteral(".cs"));
    QCOMPARE(list->rowToolTip(0), QString());  // a name that fits needs no tooltip
  }
};

// The window on a game whose scenario folder holds no script.
class EmptyGameWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { QVERIFY(applyStyle(*qApp, QStringLiteral("C4"))); }

  void opensWithNothingSelectedAndReportsAnErrorInAHandler() {
    testing::DemoGameCopy game;
    const auto window = testing::startWindow(game.environment(game.emptyGameFolder()));
    QVERIFY(window);
    QCOMPARE(control<QListWidget>(*window, "CSFiles")->count(), 0);
    QCOMPARE(control<QLabel>(*window, "Info")->text(), QStringLiteral("Keine Datei ausgewählt"));
    QCOMPARE(control<QLabel>(*window, "SCNStatus")->text(), QStringLiteral("SCNStatus"));
    QCOMPARE(control<QLabel>(*window, "ChangeInfo")->text(), QString());
    // No preview yet: the placeholder picture.
    QCOMPARE(control<QLabel>(*window, "Image2")->pixmap().size(), QSize(130, 130));

    // Nothing selected: the restore asks nothing.
    QTest::mouseClick(control<QPushButton>(*window, "Original"), Qt::LeftButton);
    QVERIFY(window->dialogs().shownBoxes().isEmpty());

    // Backspace in the empty list runs the selection, which ends on the list's index error.
    QTest::keyClick(control<QListWidget>(*window, "CSFiles"), Qt::Key_Backspace);
    QCOMPARE(window->dialogs().shownBoxes().size(), 1);
    const QtDialogs::ShownBox box = window->dialogs().shownBoxes().front();
    QCOMPARE(box.caption, QStringLiteral("Glutwacht 2.3"));
    QCOMPARE(box.icon, QMessageBox::Critical);
    QCOMPARE(box.buttons, QStringList{"OK"});
    QCOMPARE(box.text, QStringLiteral("Listenindex außerhalb des gültigen Bereichs (-1)"));
    QVERIFY(!control<QPushButton>(*window, "Original")->isEnabled());
    QVERIFY(window->isVisible());
  }

  // No place knows the game: after the message the player points to it once.
  void theChosenGameFolderOpensAndIsKept() {
    testing::DemoGameCopy game;
    ProgramEnvironment environment = game.environment();
    environment.readInstallLocation = [] { return std::string(); };
    std::vector<std::string> kept;
    environment.rememberGameFolder = [&kept](const std::string& folder) { kept.push_back(folder); };
    TMain window(environment);
    window.dialogs().recordInsteadOfShowing();
    window.dialogs().setNextFolder(QString::fromStdString(game.emptyGameFolder()) +
                                   QStringLiteral("/nicht-da"));
    window.dialogs().setNextFolder(QString::fromStdString(game.gameFolder()));
    QCOMPARE(window.FormCreate(), StartupResult::Completed);
    QCOMPARE(window.dialogs().folderChoices(), 2);
    QVERIFY(window.dialogs().shownBoxes().size() >= 2);
    QVERIFY(window.dialogs().shownBoxes()[1].text.contains(QStringLiteral("Data")));
    QVERIFY(control<QListWidget>(window, "CSFiles")->count() > 0);
    QCOMPARE(kept.size(), std::size_t{1});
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
