// Which language a program speaks: its command line's choice, or the system's.
#include "platform/Language.h"

#include <cstdlib>

namespace glutwacht::platform {

std::optional<Language> languageNamed(std::string_view name) {
  if (name == "de") return Language::German;
  if (name == "en") return Language::English;
  return std::nullopt;
}

std::string_view languageCode(Language language) {
  return language == Language::German ? "de" : "en";
}

Language languageOfLocale(std::string_view locale) {
  // LANGUAGE lists languages by preference, separated by colons; the first counts.
  locale = locale.substr(0, locale.find(':'));
  const bool german = locale.size() >= 2 && (locale[0] == 'd' || locale[0] == 'D') &&
                      (locale[1] == 'e' || locale[1] == 'E') &&
                      (locale.size() == 2 || locale[2] == '_' || locale[2] == '-' ||
                       locale[2] == '.' || locale[2] == '@');
  return german ? Language::German : Language::English;
}

Language systemLanguage() {
  const char* const language = std::getenv("LANGUAGE");
  if (language != nullptr && *language != '\0') return languageOfLocale(language);
  return systemUserInterfaceLanguage();
}

std::optional<Language> languageAsked(const std::vector<std::string>& arguments) {
  constexpr std::string_view kOption = "--language";
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string_view argument = arguments[i];
    if (argument == "--") break;
    if (argument == kOption && i + 1 < arguments.size()) return languageNamed(arguments[i + 1]);
    if (argument.starts_with(kOption) && argument.size() > kOption.size() &&
        argument[kOption.size()] == '=') {
      return languageNamed(argument.substr(kOption.size() + 1));
    }
  }
  return std::nullopt;
}

Language chooseLanguage(const std::vector<std::string>& arguments,
                        std::optional<Language> remembered) {
  const Language language =
      languageAsked(arguments).value_or(remembered.value_or(systemLanguage()));
  setLanguage(language);
  return language;
}

}  // namespace glutwacht::platform
