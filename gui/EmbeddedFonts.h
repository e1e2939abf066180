// Installs the two fonts that travel inside the program, for this process only.
#pragma once

#include <QString>

#include <cstdint>

#include "app/FontStep.h"

namespace glutwacht {

QString embeddedFontFamily(EmbeddedFont font);

// Installs the font from the program's resources, private to this process and
// gone with it. The result behaves like a system font handle: greater than zero
// when the font was installed, zero when it was not.
std::int32_t installEmbeddedFont(EmbeddedFont font);

}  // namespace glutwacht
