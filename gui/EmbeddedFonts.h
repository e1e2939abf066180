// Installs the two fonts that travel inside the program, for this process only.
#pragma once

#include <QString>

#include <cstdint>

#include "app/FontStep.h"

namespace glutwacht {

// The display face sets the window's text; the small-size cut sets the footer.
enum class EmbeddedFont { Display, Footer };

QString embeddedFontFamily(EmbeddedFont font);

// Installs the font from the program's resources, private to this process and
// gone with it. The result behaves like a system font handle: greater than zero
// when the font was installed, zero when it was not.
std::int32_t installEmbeddedFont(EmbeddedFont font);

// Test seam: the next install of `font` installs nothing and yields `handle`,
// so that a test can bring about a failed (0) or a strange (negative) install.
void forceNextFontInstall(EmbeddedFont font, std::int32_t handle);

}  // namespace glutwacht
