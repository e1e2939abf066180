// German left in a text meant to be English: letters no English text has, and words only German
// texts have, found whole and in any case (nouns also as the start of a longer word).
#pragma once

#include <array>
#include <regex>
#include <string>
#include <string_view>

namespace glutwacht::testing {

// The first German letter or word in `text`, or empty when there is none.
inline std::string germanLeftIn(std::string_view text) {
  constexpr std::array kLetters{"ä", "ö", "ü", "ß", "Ä", "Ö", "Ü"};
  constexpr std::array kWords{"und",   "oder",  "der", "die", "das",  "nicht", "kein",
                              "keine", "wurde", "ist", "mit", "ohne", "bitte", "Original wieder"};
  constexpr std::array kNouns{"Datei",    "Skript", "Ordner", "Spiel",  "Einstellung", "Sicherung",
                              "Optionen", "Befehl", "Aufruf", "Fehler", "Meldung",     "Knopf"};
  for (const char* letter : kLetters) {
    if (text.find(letter) != std::string_view::npos) return letter;
  }
  const std::string whole(text);
  for (const char* word : kWords) {
    if (std::regex_search(whole,
                          std::regex(std::string("\\b") + word + "\\b", std::regex::icase))) {
      return word;
    }
  }
  for (const char* noun : kNouns) {
    if (std::regex_search(whole, std::regex(std::string("\\b") + noun, std::regex::icase))) {
      return noun;
    }
  }
  return {};
}

}  // namespace glutwacht::testing
