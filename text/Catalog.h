// The program's texts in the player's language: one catalog per language, compiled in, and one
// function that looks a text up.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace glutwacht {

// German is the language the texts are written in; every other system gets English.
enum class Language { German, English };

// The language of this run; set once at the start, before any text is shown.
void setLanguage(Language language);
Language currentLanguage();

// The text `german` (as the program writes it) in the language of this run;
// `german` itself when the catalog has no entry for it.
std::string_view tr(std::string_view german);
// The same for a text that says how many: `one` for exactly one, `many` otherwise.
std::string_view trCount(std::string_view one, std::string_view many, long long count);

// Marks a text kept in a table for the catalog: it is looked up with tr() where it is shown.
constexpr std::string_view trLater(std::string_view german) {
  return german;
}

// Every entry of a language's catalog, original and translation, without the header; a text
// with two forms has both joined by a NUL on each side.
std::vector<std::pair<std::string_view, std::string_view>> catalogEntries(Language language);

// `pattern` with its placeholders %1 to %9 replaced by the arguments in order;
// a translation may put them in another order.
std::string format(std::string_view pattern, std::initializer_list<std::string_view> arguments);

}  // namespace glutwacht
