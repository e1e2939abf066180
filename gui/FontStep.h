// The last step of the window's creation: the embedded fonts and who wears them.
#pragma once

#include <cstdint>

#include "app/FontStep.h"

class QLabel;
class QWidget;

namespace glutwacht {

// Changes the window's font; every control without a font of its own follows it.
void changeWindowFont(QWidget& window, const FontChange& change);
// Gives a control a font of its own: its current font with the change. From
// then on it keeps that font when the window's font changes.
void changeControlFont(QWidget& control, const FontChange& change);

struct FontStepControls {
  QWidget* window;
  QWidget* noFire;
  QWidget* info;
  QWidget* scnStatus;
  QLabel* marmorkreis;
};

// Sets the fonts by the two install results: greater than zero installed, zero
// failed (the fallback font), negative neither.
void applyFontStep(const FontStepControls& controls, std::int32_t displayFont,
                   std::int32_t footerFont);

// Installs both embedded fonts for this process and applies the step.
void installAndApplyFonts(const FontStepControls& controls);

}  // namespace glutwacht
