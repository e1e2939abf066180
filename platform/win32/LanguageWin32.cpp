// The user-interface language of Windows: the language the user reads Windows in.
#include <windows.h>

#include "platform/Language.h"

namespace glutwacht::platform {

Language systemUserInterfaceLanguage() {
  return PRIMARYLANGID(GetUserDefaultUILanguage()) == LANG_GERMAN ? Language::German
                                                                  : Language::English;
}

}  // namespace glutwacht::platform
