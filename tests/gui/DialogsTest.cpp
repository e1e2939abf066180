// The message boxes: captions, icons, buttons, texts, and how the restore question is answered.
#include <QAbstractButton>
#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <memory>

#include "gui/QtDialogs.h"

namespace glutwacht {

class DialogsTest : public QObject {
  Q_OBJECT

  static QStringList buttonTexts(const QMessageBox& box) {
    QStringList texts;
    for (const QAbstractButton* button : box.buttons()) texts << button->text();
    return texts;
  }

 private slots:
  void eachKindHasItsCaptionIconAndOneOkButton_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("icon");
    const auto row = [](const char* name, MessageKind kind, const char* caption,
                        QMessageBox::Icon icon) {
      QTest::newRow(name) << static_cast<int>(kind) << QString::fromUtf8(caption)
                          << static_cast<int>(icon);
    };
    row("error", MessageKind::Error, "Fehler", QMessageBox::Critical);
    row("file error", MessageKind::FileError, "Dateifehler", QMessageBox::Critical);
    row("information", MessageKind::Information, "Informationen", QMessageBox::Information);
    row("handler error", MessageKind::HandlerError, "Glutwacht 2.3", QMessageBox::Critical);
  }

  void eachKindHasItsCaptionIconAndOneOkButton() {
    QFETCH(int, kind);
    QFETCH(QString, caption);
    QFETCH(int, icon);
    const auto box =
        createMessageBox({static_cast<MessageKind>(kind), caption.toStdString(), "Text"}, nullptr);
    QCOMPARE(box->windowTitle(), caption);
    QCOMPARE(static_cast<int>(box->icon()), icon);
    QCOMPARE(buttonTexts(*box), QStringList{"OK"});
    QCOMPARE(box->defaultButton()->text(), QStringLiteral("OK"));
  }

  void textsShowTheirLineBreaks_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    QTest::newRow("framed") << "\r\nDie Originaldatei wurde wieder hergestellt.\r\n"
                            << "\nDie Originaldatei wurde wieder hergestellt.\n";
    // The registry message's own lone LF makes a blank line after its CR LF.
    QTest::newRow("break followed by a lone LF")
        << "Es konnte kein gültiger Registryeintrag des Spiels \r\n\n<Caesar IV> gefunden "
           "werden!\r\n\r\n"
        << "Es konnte kein gültiger Registryeintrag des Spiels \n\n<Caesar IV> gefunden "
           "werden!\n\n";
    QTest::newRow("lone CR") << "a\rb"
                             << "a\nb";
    QTest::newRow("no break") << "Stream-Lesefehler"
                              << "Stream-Lesefehler";
  }

  void textsShowTheirLineBreaks() {
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QCOMPARE(boxText(text.toStdString()), shown);
  }

  // "<Caesar IV>" is part of the message, not markup.
  void textIsShownAsPlainText() {
    const auto box =
        createMessageBox({MessageKind::Error, "Fehler", "<Caesar IV> gefunden"}, nullptr);
    QCOMPARE(box->textFormat(), Qt::PlainText);
    QCOMPARE(box->text(), QStringLiteral("<Caesar IV> gefunden"));
  }

  void questionOffersJaAndNeinWithJaTheDefault() {
    ConfirmationBox box(QStringLiteral("Bestätigen"), QStringLiteral("Frage ?"));
    QCOMPARE(box.windowTitle(), QStringLiteral("Bestätigen"));
    QCOMPARE(box.icon(), QMessageBox::Question);
    QCOMPARE(buttonTexts(box), (QStringList{"&Ja", "&Nein"}));
    QCOMPARE(box.defaultButton()->text(), QStringLiteral("&Ja"));
  }

  // Every way out of the question but Nein lets the restore go on.
  void questionGoesOnUnlessAnsweredNein_data() {
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("goesOn");
    QTest::newRow("Ja clicked") << "Ja" << true;
    QTest::newRow("Enter on the default button") << "Enter" << true;
    QTest::newRow("Nein clicked") << "Nein" << false;
    QTest::newRow("Escape") << "Escape" << false;
    QTest::newRow("closed through the title bar") << "Close" << true;
  }

  void questionGoesOnUnlessAnsweredNein() {
    QFETCH(QString, action);
    QFETCH(bool, goesOn);
    ConfirmationBox box(QStringLiteral("Bestätigen"), QStringLiteral("Frage ?"));
    QTimer::singleShot(0, &box, [&box, action] {
      const auto button = [&box](const char* text) {
        for (QAbstractButton* candidate : box.buttons()) {
          if (candidate->text() == QString::fromLatin1(text)) return candidate;
        }
        return static_cast<QAbstractButton*>(nullptr);
      };
      if (action == QLatin1String("Ja")) button("&Ja")->click();
      if (action == QLatin1String("Nein")) button("&Nein")->click();
      if (action == QLatin1String("Enter")) QTest::keyClick(&box, Qt::Key_Return);
      if (action == QLatin1String("Escape")) QTest::keyClick(&box, Qt::Key_Escape);
      if (action == QLatin1String("Close")) box.close();
    });
    box.exec();
    QCOMPARE(box.goesOn(), goesOn);
  }

  void styleErrorHasOneCloseButton() {
    const auto box = createStyleErrorBox(QStringLiteral("glutwacht"),
                                         QStringLiteral("Stil 'C4' nicht gefunden"));
    QCOMPARE(box->icon(), QMessageBox::Critical);
    QCOMPARE(buttonTexts(*box), QStringList{"Schließen"});
    QCOMPARE(box->text(), QStringLiteral("Stil 'C4' nicht gefunden"));
  }
};

}  // namespace glutwacht

QTEST_MAIN(glutwacht::DialogsTest)
#include "DialogsTest.moc"
