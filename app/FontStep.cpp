// The font step's four cases, worked out once for both windows.
#include "app/FontStep.h"

#include "app/WindowLayout.h"

namespace glutwacht {
namespace {

void setWindowFonts(std::vector<FontStepChange>& changes, std::string_view family) {
  const std::uint32_t text = layout::colour::kText;
  changes.push_back(
      {FontTarget::Window,
       {.family = std::string(family), .pointSize = layout::kFontPointSize, .colour = text}});
  changes.push_back(
      {FontTarget::NoFire, {.family = std::string(family), .pointSize = layout::kFontPointSize}});
  changes.push_back({FontTarget::Info, {.pointSize = layout::kInfoFontPointSize, .colour = text}});
  changes.push_back({FontTarget::SCNStatus, {.pointSize = layout::kFontPointSize, .colour = text}});
}

void setFooterFont(std::vector<FontStepChange>& changes, std::string_view family) {
  changes.push_back({FontTarget::Marmorkreis, {.family = std::string(family), .plainStyle = true}});
}

}  // namespace

FontStep planFontStep(std::int32_t displayFont, std::int32_t footerFont) {
  FontStep step;
  if (displayFont > 0) setWindowFonts(step.changes, kDisplayFontFamily);
  if (footerFont > 0) setFooterFont(step.changes, kFooterFontFamily);
  if (displayFont == 0) setWindowFonts(step.changes, kFallbackFontFamily);
  if (footerFont == 0) {
    setFooterFont(step.changes, kFallbackFontFamily);
    step.footerFailed = true;
  }
  return step;
}

}  // namespace glutwacht
