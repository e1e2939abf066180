// The last step of the window's creation: the embedded fonts and who wears them.
#include "gui/FontStep.h"

#include <QFont>
#include <QLabel>
#include <QPalette>
#include <QWidget>

#include "gui/EmbeddedFonts.h"

namespace glutwacht {
namespace {

QFont changed(QFont font, const FontChange& change) {
  if (change.family) font.setFamily(QString::fromStdString(*change.family));
  if (change.pointSize) font.setPointSize(*change.pointSize);
  if (change.plainStyle) {
    font.setWeight(QFont::Normal);
    font.setItalic(false);
    font.setUnderline(false);
    font.setStrikeOut(false);
  }
  return font;
}

// The text colour sits in the palette; a disabled control keeps its grey.
void setTextColour(QPalette& palette, const QColor& colour) {
  for (const auto group : {QPalette::Active, QPalette::Inactive}) {
    for (const auto role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text}) {
      palette.setColor(group, role, colour);
    }
  }
}

}  // namespace

void changeWindowFont(QWidget& window, const FontChange& change) {
  window.setFont(changed(window.font(), change));
  if (change.colour) {
    QPalette palette = window.palette();
    setTextColour(palette, QColor(QRgb{0xFF000000u | *change.colour}));
    window.setPalette(palette);
  }
}

void changeControlFont(QWidget& control, const FontChange& change) {
  QFont font = changed(control.font(), change);
  // Every attribute counts as the control's own, so none follows the window any more.
  font.setResolveMask(QFont::AllPropertiesResolved);
  control.setFont(font);

  QPalette palette = control.palette();
  setTextColour(palette, change.colour ? QColor(QRgb{0xFF000000u | *change.colour})
                                       : palette.color(QPalette::Active, control.foregroundRole()));
  control.setPalette(palette);
}

void applyFontStep(const FontStepControls& controls, std::int32_t displayFont,
                   std::int32_t footerFont) {
  const FontStep step = planFontStep(displayFont, footerFont);
  for (const FontStepChange& change : step.changes) {
    switch (change.target) {
      case FontTarget::Window:
        changeWindowFont(*controls.window, change.change);
        break;
      case FontTarget::NoFire:
        changeControlFont(*controls.noFire, change.change);
        break;
      case FontTarget::Info:
        changeControlFont(*controls.info, change.change);
        break;
      case FontTarget::SCNStatus:
        changeControlFont(*controls.scnStatus, change.change);
        break;
      case FontTarget::Marmorkreis:
        changeControlFont(*controls.marmorkreis, change.change);
        break;
    }
  }
  if (step.footerFailed) {
    controls.marmorkreis->setText(QString::fromUtf8(
        kFontsNotInstalledText.data(), static_cast<qsizetype>(kFontsNotInstalledText.size())));
  }
}

void installAndApplyFonts(const FontStepControls& controls) {
  const std::int32_t displayFont = installEmbeddedFont(EmbeddedFont::Display);
  const std::int32_t footerFont = installEmbeddedFont(EmbeddedFont::Footer);
  applyFontStep(controls, displayFont, footerFont);
}

}  // namespace glutwacht
