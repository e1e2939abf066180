// The rule by which controls follow the window's font: a control whose font was changed keeps it.
#include <gtest/gtest.h>

#include "app/FontStep.h"

namespace glutwacht {
namespace {

using layout::ControlId;

TEST(window_fonts, a_control_follows_the_window_until_its_own_font_is_changed) {
  WindowFonts fonts;
  fonts.change(ControlId::Main, {.family = "Serif", .pointSize = 11});
  fonts.change(ControlId::Info, {.pointSize = 15});
  fonts.change(ControlId::Main, {.family = "Sans", .colour = 0x0000FF});

  EXPECT_EQ(fonts.lookOf(ControlId::Info), (FontLook{"Serif", 15, std::nullopt}));
  EXPECT_EQ(fonts.lookOf(ControlId::CSFiles), (FontLook{"Sans", 11, 0x0000FF}));
  EXPECT_EQ(fonts.lookOf(ControlId::Main), fonts.lookOf(ControlId::NoGod));
}

TEST(window_fonts, a_footer_detached_before_the_window_changed_keeps_the_design_font) {
  WindowFonts fonts;
  for (const FontStepChange& change : planFontStep(0, 2).changes) {
    fonts.change(change.target, change.change);
  }
  EXPECT_EQ(fonts.lookOf(ControlId::Marmorkreis),
            (FontLook{std::string(kFooterFontFamily), std::nullopt, std::nullopt}));
  EXPECT_EQ(fonts.lookOf(ControlId::Beenden), (FontLook{"Calibri", 11, 0x202020}));
}

}  // namespace
}  // namespace glutwacht
