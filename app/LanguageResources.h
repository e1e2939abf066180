// The logo and the manual come in each of the program's languages; which one a window shows or
// writes is chosen here, once, for both toolkits.
#pragma once

#include <string_view>

#include "text/Catalog.h"

namespace glutwacht {

// The names both windows carry a language's files under: the Qt window's resource aliases (below
// ":/language/") and the Win32 window's RCDATA names.
struct LanguageResources {
  std::string_view logo;    // the window's logo, a JPEG of 278 x 75
  std::string_view manual;  // the player's manual, a PDF
};

// The logo and the manual in `language`.
LanguageResources languageResources(Language language);

// The logo and the manual in the language of this run.
inline LanguageResources currentLanguageResources() {
  return languageResources(currentLanguage());
}

}  // namespace glutwacht
