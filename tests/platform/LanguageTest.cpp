// Which language a program speaks: --language, a remembered choice, the locale variables.
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "platform/Language.h"
#include "support/ScopedVariable.h"

namespace glutwacht::platform {
namespace {

struct LocaleCase {
  const char* locale;
  Language language;
};
constexpr std::array kLocales{
    LocaleCase{"de", Language::German},
    LocaleCase{"de_DE.UTF-8", Language::German},
    LocaleCase{"de_AT", Language::German},
    LocaleCase{"de_CH.UTF-8@euro", Language::German},
    LocaleCase{"de-DE", Language::German},
    LocaleCase{"de:en", Language::German},
    LocaleCase{"DE_de", Language::German},
    LocaleCase{"en_US.UTF-8", Language::English},
    LocaleCase{"en_GB:de", Language::English},
    LocaleCase{"C", Language::English},
    LocaleCase{"POSIX", Language::English},
    LocaleCase{"C.UTF-8", Language::English},
    LocaleCase{"fr_FR.UTF-8", Language::English},
    LocaleCase{"dsb_DE", Language::English},
    LocaleCase{"", Language::English},
};

TEST(language, german_for_every_german_locale_and_english_for_every_other) {
  for (const LocaleCase& row : kLocales) {
    EXPECT_EQ(languageOfLocale(row.locale), row.language) << row.locale;
  }
}

TEST(language, the_command_line_names_it_either_way_and_nothing_else_counts) {
  using Arguments = std::vector<std::string>;
  EXPECT_EQ(languageAsked(Arguments{"status", "--language", "en"}), Language::English);
  EXPECT_EQ(languageAsked(Arguments{"--language=de", "status"}), Language::German);
  EXPECT_EQ(languageAsked(Arguments{"--language", "fr"}), std::nullopt);
  EXPECT_EQ(languageAsked(Arguments{"--language"}), std::nullopt);
  EXPECT_EQ(languageAsked(Arguments{"--languages=en"}), std::nullopt);
  // After "--" every word is a name, not an option.
  EXPECT_EQ(languageAsked(Arguments{"--", "--language", "en"}), std::nullopt);
}

#ifndef _WIN32
TEST(language, the_first_locale_variable_set_decides) {
  using testing::ScopedVariable;
  ScopedVariable language("LANGUAGE", std::nullopt);
  ScopedVariable all("LC_ALL", std::nullopt);
  ScopedVariable messages("LC_MESSAGES", "en_US.UTF-8");
  ScopedVariable lang("LANG", "de_DE.UTF-8");
  EXPECT_EQ(systemLanguage(), Language::English);
  {
    ScopedVariable allGerman("LC_ALL", "de_AT.UTF-8");
    EXPECT_EQ(systemLanguage(), Language::German);
    ScopedVariable languageEnglish("LANGUAGE", "en");
    EXPECT_EQ(systemLanguage(), Language::English);
  }
  ScopedVariable noMessages("LC_MESSAGES", "");
  EXPECT_EQ(systemLanguage(), Language::German);
  ScopedVariable noLang("LANG", std::nullopt);
  EXPECT_EQ(systemLanguage(), Language::English);
}

TEST(language, asked_wins_over_remembered_which_wins_over_the_system) {
  testing::ScopedVariable language("LANGUAGE", "de");
  EXPECT_EQ(chooseLanguage({}, std::nullopt), Language::German);
  EXPECT_EQ(chooseLanguage({}, Language::English), Language::English);
  EXPECT_EQ(currentLanguage(), Language::English);
  EXPECT_EQ(chooseLanguage({"--language", "de"}, Language::English), Language::German);
  EXPECT_EQ(currentLanguage(), Language::German);
}
#endif

}  // namespace
}  // namespace glutwacht::platform
