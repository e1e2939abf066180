// The English catalog as players read it: no German left in any translation, the same
// placeholders as the German original, and the texts that must stay German on a German system.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <string>
#include <string_view>

#include "support/GermanWords.h"
#include "text/Catalog.h"

namespace glutwacht {
namespace {

std::set<std::string> placeholders(std::string_view text) {
  std::set<std::string> found;
  for (std::size_t at = text.find('%'); at != std::string_view::npos; at = text.find('%', at + 1)) {
    if (at + 1 < text.size() && text[at + 1] >= '1' && text[at + 1] <= '9') {
      found.insert(std::string(text.substr(at, 2)));
    }
  }
  return found;
}

using testing::germanLeftIn;

TEST(english_catalog, has_a_translation_for_every_entry_and_no_german_in_it) {
  const auto entries = catalogEntries(Language::English);
  ASSERT_GT(entries.size(), 100u);
  for (const auto& [german, english] : entries) {
    EXPECT_FALSE(english.empty()) << german;
    EXPECT_EQ(germanLeftIn(english), "") << german << " -> " << english;
  }
}

TEST(english_catalog, keeps_every_placeholder_of_the_original) {
  for (const auto& [german, english] : catalogEntries(Language::English)) {
    EXPECT_EQ(placeholders(german), placeholders(english)) << german << " -> " << english;
  }
}

TEST(english_catalog, the_word_check_finds_german) {
  // The check itself: a German text is found by its letters or its words.
  EXPECT_EQ(germanLeftIn("Die Datei wurde geschrieben"), "die");
  EXPECT_EQ(germanLeftIn("Schließen"), "ß");
  EXPECT_EQ(germanLeftIn("The file was written."), "");
}

class german_texts : public ::testing::Test {
 protected:
  ~german_texts() override { setLanguage(Language::German); }
};

// Texts players and tests know by heart: on a German system each is its own original, byte for
// byte, in English each is translated.
struct KnownText {
  std::string_view german;
};
constexpr std::array kKnownTexts{
    KnownText{"Soll die ausgewählte Datei wirklich durch das Original ersetzt werden ?"},
    KnownText{"Die geänderte Datei wurde erfolgreich geschrieben!"},
    KnownText{"Die Originaldatei wurde wieder hergestellt."},
    KnownText{"Original wieder herstellen"},
    KnownText{"  Einstellungen ändern"},
    KnownText{"Einstellungen festlegen"},
    KnownText{"  nicht editierbar"},
    KnownText{"ist editiert"},
    KnownText{"Keine Datei ausgewählt"},
    KnownText{"Es konnten kein Scenarioverzeichnis gefunden werden!"},
    KnownText{"Es konnte keine Szenariodatei (%1) gefunden werden. Ohne diese Datei ist das "
              "Szeanrio nicht lauffähig!"},
    KnownText{"Alle CS Dateien des Szenarioordners, ausser den Tutorialmissionen. Wählen Sie eine "
              "Datei aus um sie zu bearbeiten."},
    KnownText{"Glutwacht, von Spielern für Spieler gemacht. Benutzung ohne Gewähr."},
    KnownText{"Stream-Lesefehler"},
    KnownText{"Text überschreitet Memo-Kapazität"},
    KnownText{"Königreich Kampagne"},
};

TEST_F(german_texts, stay_exactly_as_written_in_german_and_are_translated_in_english) {
  for (const KnownText& text : kKnownTexts) {
    setLanguage(Language::German);
    EXPECT_EQ(tr(text.german), text.german);
    setLanguage(Language::English);
    EXPECT_NE(tr(text.german), text.german) << "no English for: " << text.german;
  }
}

}  // namespace
}  // namespace glutwacht
