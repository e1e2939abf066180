// The logo and the manual of each language, by the names the windows carry them under.
#include "app/LanguageResources.h"

namespace glutwacht {

LanguageResources languageResources(Language language) {
  switch (language) {
    case Language::German:
      return {.logo = "LOGO", .manual = "MANUAL"};
    case Language::English:
      break;
  }
  return {.logo = "LOGO_EN", .manual = "MANUAL_EN"};
}

}  // namespace glutwacht
