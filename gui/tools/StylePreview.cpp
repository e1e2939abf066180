// Development tool: draws a stand-in of the main window in the style "C4" into a PNG.
//
// Usage: glutwacht_style_preview OUT.png (judge the look without the game)
#include "gui/EmbeddedFonts.h"
#include "gui/StyleManager.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QWidget>

#include <cstdio>

namespace {

QLabel* label(QWidget* parent, const QString& text, const QRect& geometry,
              Qt::Alignment alignment = Qt::AlignCenter) {
  auto* result = new QLabel(text, parent);
  result->setGeometry(geometry);
  result->setAlignment(alignment);
  result->setWordWrap(true);
  return result;
}

QFrame* maroonLine(QWidget* parent, const QRect& geometry) {
  auto* line = new QFrame(parent);
  line->setGeometry(geometry);
  line->setStyleSheet(QStringLiteral("background-color: rgb(128, 0, 0);"));
  return line;
}

void buildPanel(QWidget* window) {
  auto* panel = new QFrame(window);
  panel->setObjectName(QStringLiteral("Panel"));
  panel->setGeometry(301, 166, 313, 224);
  maroonLine(panel, QRect(-4, 9, 320, 2));
  const char* names[] = {"Feuergefahr", "Gotteffekte", "Seuchengefahr", "Wettereffekte"};
  for (int i = 0; i < 4; ++i) {
    label(panel, QString::fromUtf8(names[i]), QRect(20, 31 + 26 * i, 125, 20),
          Qt::AlignLeft | Qt::AlignVCenter);
    auto* toggle = new QCheckBox(panel);
    toggle->setProperty("toggleSwitch", true);
    toggle->setChecked(i % 2 == 0);
    toggle->setText(toggle->isChecked() ? QStringLiteral("deaktiviert")
                                        : QString::fromUtf8("möglich"));
    toggle->setGeometry(158, 31 + 26 * i, 140, 20);
  }
  (new QPushButton(QStringLiteral("  Einstellungen ändern"), panel))->setGeometry(0, 149, 313, 35);
  // Without a pristine copy the restore button is disabled; show that look too.
  auto* restore = new QPushButton(QStringLiteral("Original wieder herstellen"), panel);
  restore->setGeometry(0, 189, 313, 35);
  restore->setEnabled(false);
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s OUT.png\n", argv[0]);
    return 2;
  }
  if (!glutwacht::applyStyle(app, QStringLiteral("C4"))) return 1;
  const bool display = glutwacht::installEmbeddedFont(glutwacht::EmbeddedFont::Display) > 0;
  const bool script = glutwacht::installEmbeddedFont(glutwacht::EmbeddedFont::Footer) > 0;

  QWidget window;
  window.setFixedSize(632, 450);
  QFont font(display ? QString::fromLatin1(glutwacht::kDisplayFontFamily.data())
                     : QStringLiteral("Sans"));
  font.setPointSize(11);
  window.setFont(font);

  auto* logo = label(&window, {}, QRect(8, 8, 278, 75));
  logo->setPixmap(QPixmap(QStringLiteral(":/language/LOGO")));
  auto* list = new QListWidget(&window);
  list->setGeometry(8, 88, 278, 302);
  for (const char* name :
       {"Alexandria.cs", "Amida.cs", "Antiochia.cs", "Argos.cs", "Burdigala.cs", "Caesarea.cs",
        "Caralis.cs", "Carthago.cs", "Colonia Agrippina.cs", "Condate Riedonum.cs", "Corduba.cs",
        "Corinth.cs", "Cyrene.cs", "Djedu.cs", "Emerita Augusta.cs", "Ephesus.cs"}) {
    list->addItem(QString::fromLatin1(name));
  }
  list->setCurrentRow(1);
  list->setFocus();

  auto* info = label(&window, QStringLiteral("Amida"), QRect(301, 8, 150, 65));
  QFont infoFont = info->font();
  infoFont.setPointSize(15);
  info->setFont(infoFont);
  label(&window, QStringLiteral("Original Szenario"), QRect(301, 79, 150, 42));
  label(&window, QStringLiteral("ist editiert"), QRect(301, 135, 150, 21));
  auto* preview = label(&window, {}, QRect(464, 8, 150, 148));
  preview->setPixmap(QPixmap(QStringLiteral(":/images/placeholder.png")));
  preview->setScaledContents(true);
  buildPanel(&window);
  maroonLine(&window, QRect(9, 396, 605, 2));
  auto* notice = label(&window, QString::fromUtf8("Glutwacht – für die Spieler von Caesar IV"),
                       QRect(8, 404, 278, 35), Qt::AlignLeft | Qt::AlignVCenter);
  if (script) notice->setFont(QFont(QString::fromLatin1(glutwacht::kFooterFontFamily.data()), 11));
  (new QPushButton(QStringLiteral("Beenden"), &window))->setGeometry(301, 404, 313, 35);

  window.show();
  QApplication::processEvents();
  return window.grab().save(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
}
