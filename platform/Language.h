// The language a program speaks: asked for on its command line, or the system's user-interface
// language.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "text/Catalog.h"

namespace glutwacht::platform {

// "de" or "en", as `--language` takes them; none for any other name.
std::optional<Language> languageNamed(std::string_view name);
// The code `--language` takes for `language`.
std::string_view languageCode(Language language);

// A locale's name as the system writes it ("de_AT.UTF-8", "de", "en_GB:de", "C"): German when its
// first language is German, English for every other.
Language languageOfLocale(std::string_view locale);

// The system's user-interface language: LANGUAGE first (as gettext programs read it), then on
// Windows the user's UI language, elsewhere LC_ALL, LC_MESSAGES and LANG, the first that is set.
Language systemLanguage();
// The part of that which differs by system: the UI language, or the locale variables.
Language systemUserInterfaceLanguage();

// The value of `--language` among `arguments` (without the program's name), either as
// "--language en" or "--language=en"; none when absent or not a known language, which the
// command line's own reading then refuses.
std::optional<Language> languageAsked(const std::vector<std::string>& arguments);

// The language a program speaks from the start on: asked, else remembered, else the system's.
// Sets it for this run and returns it.
Language chooseLanguage(const std::vector<std::string>& arguments,
                        std::optional<Language> remembered = std::nullopt);

}  // namespace glutwacht::platform
