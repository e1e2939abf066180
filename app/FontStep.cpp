// The font step's four cases and the rule by which controls follow the window's font.
#include "app/FontStep.h"

#include <array>
#include <cstddef>
#include <utility>

namespace glutwacht {
namespace {

using layout::ControlId;

// Turns the results of the two font installs into an ordered list of changes, and works out what a
// control wears once changes are applied. The plan touches no window: its entries have the form
// WindowFonts::change takes, one at a time and in list order, because a control's first own change
// starts from the window's font of that moment. A forced install result waits in static storage,
// one slot per font, until it is taken.
std::optional<std::int32_t>& forcedInstall(EmbeddedFont font) {
  static std::array<std::optional<std::int32_t>, 2> forced;
  return forced[font == EmbeddedFont::Display ? 0 : 1];
}

void setWindowFonts(std::vector<FontStepChange>& changes, std::string_view family) {
  const std::uint32_t text = layout::colour::kText;
  // Main goes first so that the controls below detach from the new window font: Info names no
  // family and NoFire no colour, and both take them from here.
  changes.push_back(
      {ControlId::Main,
       {.family = std::string(family), .pointSize = layout::kFontPointSize, .colour = text}});
  changes.push_back(
      {ControlId::NoFire, {.family = std::string(family), .pointSize = layout::kFontPointSize}});
  changes.push_back({ControlId::Info, {.pointSize = layout::kInfoFontPointSize, .colour = text}});
  changes.push_back({ControlId::SCNStatus, {.pointSize = layout::kFontPointSize, .colour = text}});
}

void setFooterFont(std::vector<FontStepChange>& changes, std::string_view family) {
  changes.push_back({ControlId::Marmorkreis, {.family = std::string(family)}});
}

FontLook changed(FontLook look, const FontChange& change) {
  if (change.family) look.family = change.family;
  if (change.pointSize) look.pointSize = change.pointSize;
  if (change.colour) look.colour = change.colour;
  return look;
}

}  // namespace

FontStep planFontStep(std::int32_t displayFont, std::int32_t footerFont) {
  FontStep step;
  // The window's fallback comes after the footer's own face. With 0 and 5 the footer detaches
  // first and gets no size or colour from this step; with 5 and 5 it inherits both.
  if (displayFont > 0) setWindowFonts(step.changes, kDisplayFontFamily);
  if (footerFont > 0) setFooterFont(step.changes, kFooterFontFamily);
  if (displayFont == 0) setWindowFonts(step.changes, kFallbackFontFamily);
  if (footerFont == 0) {
    setFooterFont(step.changes, kFallbackFontFamily);
    step.footerFailed = true;
  }
  return step;
}

void WindowFonts::change(ControlId control, const FontChange& change) {
  if (control == ControlId::Main) {
    m_window = changed(m_window, change);
  } else {
    // The right side is evaluated before m_own[control] inserts an entry; otherwise lookOf would
    // find an empty look instead of the window's font.
    m_own[control] = changed(lookOf(control), change);
  }
}

FontLook WindowFonts::lookOf(ControlId control) const {
  const auto own = m_own.find(control);
  return own == m_own.end() ? m_window : own->second;
}

void forceNextFontInstall(EmbeddedFont font, std::int32_t handle) {
  forcedInstall(font) = handle;
}

std::optional<std::int32_t> takeForcedFontInstall(EmbeddedFont font) {
  // Emptying the slot limits a forced result to one install; a forced 0 still differs from none.
  return std::exchange(forcedInstall(font), std::nullopt);
}

}  // namespace glutwacht
