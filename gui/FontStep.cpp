// The last step of the window's creation: the embedded fonts and who wears them.
#include "gui/FontStep.h"

#include <QFont>
#include <QLabel>
#include <QPalette>
#include <QWidget>

#include "gui/EmbeddedFonts.h"

namespace glutwacht {
namespace {

constexpr QRgb kTextColour = 0xFF202020;
constexpr int kFontSize = 11;
constexpr int kInfoFontSize = 15;

QFont changed(QFont font, const FontChange& change) {
  if (change.family) font.setFamily(*change.family);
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
    setTextColour(palette, *change.colour);
    window.setPalette(palette);
  }
}

void changeControlFont(QWidget& control, const FontChange& change) {
  QFont font = changed(control.font(), change);
  // Every attribute counts as the control's own, so none follows the window any more.
  font.setResolveMask(QFont::AllPropertiesResolved);
  control.setFont(font);

  QPalette palette = control.palette();
  setTextColour(palette,
                change.colour.value_or(palette.color(QPalette::Active, control.foregroundRole())));
  control.setPalette(palette);
}

void applyFontStep(const FontStepControls& controls, std::int32_t displayFont,
                   std::int32_t scriptFont) {
  const auto setWindowFonts = [&](const QString& family) {
    const QColor text(kTextColour);
    changeWindowFont(*controls.window, {.family = family, .pointSize = kFontSize, .colour = text});
    changeControlFont(*controls.noFire, {.family = family, .pointSize = kFontSize});
    changeControlFont(*controls.info, {.pointSize = kInfoFontSize, .colour = text});
    changeControlFont(*controls.scnStatus, {.pointSize = kFontSize, .colour = text});
  };
  // The order matters: a footer that gets its script face before the window's
  // fallback keeps the window's font as it was then.
  if (displayFont > 0) setWindowFonts(embeddedFontFamily(EmbeddedFont::Display));
  if (scriptFont > 0) {
    changeControlFont(*controls.marmorkreis,
                      {.family = embeddedFontFamily(EmbeddedFont::Script), .plainStyle = true});
  }
  if (displayFont == 0) setWindowFonts(QString::fromLatin1(kFallbackFontFamily));
  if (scriptFont == 0) {
    changeControlFont(*controls.marmorkreis,
                      {.family = QString::fromLatin1(kFallbackFontFamily), .plainStyle = true});
    controls.marmorkreis->setText(QString::fromUtf8(kFontsNotInstalledText));
  }
}

void installAndApplyFonts(const FontStepControls& controls) {
  const std::int32_t displayFont = installEmbeddedFont(EmbeddedFont::Display);
  const std::int32_t scriptFont = installEmbeddedFont(EmbeddedFont::Script);
  applyFontStep(controls, displayFont, scriptFont);
}

}  // namespace glutwacht
