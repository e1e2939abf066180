// What travels inside glutwacht.exe: the two fonts, the logo and the manual in each language, the
// placeholder.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "app/FontStep.h"

namespace glutwacht::win {

// The bytes of a resource of this program; empty when it carries none of that name.
std::string_view resourceBytes(const wchar_t* name, const wchar_t* type);

// The bytes of a file that comes in each language, by its name in LanguageResources.
std::string_view languageResourceBytes(std::string_view name);

std::string_view logoBytes();         // JPEG, in the language of this run
std::string_view placeholderBytes();  // PNG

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
