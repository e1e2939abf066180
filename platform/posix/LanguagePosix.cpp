// The user-interface language of a POSIX system: its locale variables.
#include <cstdlib>

#include "platform/Language.h"

namespace glutwacht::platform {

Language systemUserInterfaceLanguage() {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* const value = std::getenv(name);
    if (value != nullptr && *value != '\0') return languageOfLocale(value);
  }
  return Language::English;
}

}  // namespace glutwacht::platform
