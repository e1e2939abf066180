// What travels inside glutwacht.exe: the two fonts, the logo, the placeholder and the manual.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "app/FontStep.h"

namespace glutwacht::win {

// The bytes of a resource of this program; empty when it carries none of that name.
std::string_view resourceBytes(const wchar_t* name, const wchar_t* type);

std::string_view logoBytes();         // JPEG
std::string_view placeholderBytes();  // PNG
// The manual, a PDF.
std::string embeddedManual();

// Installs the font from the program's resources with AddFontMemResourceEx,
// private to this process and gone with it, and returns the number the font
// step goes by (see fontStepNumber).
std::int32_t installEmbeddedFont(EmbeddedFont font);

// The number the font step goes by for the handle AddFontMemResourceEx gave:
// zero when it installed nothing, greater than zero when it installed the
// font, whatever form the handle takes. (The font step would leave a negative
// number alone; only the test seam below brings one about.)
std::int32_t fontStepNumber(void* handle);

}  // namespace glutwacht::win
