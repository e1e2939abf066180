// The English window in the Qt painter: every English text fits its control in the control's own
// font, on every scenario of the sample game; run once at 96 dpi and once at twice that.
#include <QAbstractButton>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QTest>

#include <memory>

#include "DemoGameCopy.h"
#include "app/WindowLayout.h"
#include "gui/StyleManager.h"
#include "gui/TMain.h"
#include "text/Catalog.h"

namespace glutwacht {

using layout::ControlId;
using testing::control;

class EnglishWindowTest : public QObject {
  Q_OBJECT

  std::unique_ptr<testing::DemoGameCopy> m_game;
  std::unique_ptr<testing::StartedWindow> m_window;

  // A fixed or worked-out text that was cut: the controller elides it and keeps the whole text
  // as the control's tooltip; a button's caption is measured against its face.
  void expectEveryTextWhole(const char* where) {
    for (const layout::Place& place : layout::kPlaces) {
      // The list's own hint and the scenario's name may be long in any language.
      if (place.id == ControlId::Info || place.id == ControlId::CSFiles) continue;
      const QString name =
          QString::fromLatin1(place.name.data(), static_cast<qsizetype>(place.name.size()));
      const QWidget* widget = control<QWidget>(**m_window, qPrintable(name));
      if (const auto* label = qobject_cast<const QLabel*>(widget)) {
        QVERIFY2(!label->text().contains(QChar(0x2026)),
                 qPrintable(name + " at " + where + ": " + label->text()));
        QVERIFY2(label->toolTip().isEmpty(), qPrintable(name + " cut: " + label->toolTip()));
      } else if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
        const int needed = button->fontMetrics().horizontalAdvance(button->text());
        QVERIFY2(needed <= button->width(),
                 qPrintable(QStringLiteral("%1 \"%2\" needs %3 of %4 pixels at %5")
                                .arg(name, button->text())
                                .arg(needed)
                                .arg(button->width())
                                .arg(QString::fromLatin1(where))));
      }
    }
  }

 private slots:
  void initTestCase() {
    setLanguage(Language::English);
    QVERIFY(applyStyle(*qApp, QStringLiteral("C4")));
    m_game = std::make_unique<testing::DemoGameCopy>();
    m_window = testing::startWindow(m_game->environment());
    QVERIFY(m_window);
    (*m_window)->show();
  }
  void cleanupTestCase() {
    m_window.reset();
    m_game.reset();
    setLanguage(Language::German);
  }

  void speaksEnglish() {
    QCOMPARE(control<QAbstractButton>(**m_window, "Beenden")->text(), QStringLiteral("Exit"));
    QCOMPARE(control<QLabel>(**m_window, "FeuergefahrLabel")->text(), QStringLiteral("Fire risk"));
  }

  // The logo's promise is in English too: the window shows the English picture, not the German.
  void showsTheEnglishLogo() {
    const QImage shown = control<QLabel>(**m_window, "Image1")->pixmap().toImage();
    const QImage english(QStringLiteral(":/language/LOGO_EN"));
    QVERIFY(!english.isNull());
    QCOMPARE(shown.convertToFormat(QImage::Format_RGB32),
             english.convertToFormat(QImage::Format_RGB32));
  }

  void everyTextFitsOnEveryScenario() {
    WindowController& controller = (*m_window)->controller();
    for (int row = 0; row < 12; ++row) {
      controller.rowClicked(row, {});
      QCoreApplication::processEvents();
      expectEveryTextWhole(qPrintable(QStringLiteral("row %1").arg(row)));
    }
    // After an edit the buttons say what a rewrite does.
    controller.rowClicked(0, {});
    controller.switchFlipped(ControlId::NoFire, true);
    controller.buttonClicked(ControlId::Einstellen);
    QCoreApplication::processEvents();
    expectEveryTextWhole("after an edit");
  }
};

}  // namespace glutwacht

QTEST_MAIN(glutwacht::EnglishWindowTest)
#include "EnglishWindowTest.moc"
