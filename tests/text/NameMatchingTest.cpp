// Names compared as players type them: accents written either way, letter case of any script.
#include <gtest/gtest.h>

#include <array>
#include <string_view>

#include "text/NameMatching.h"

namespace glutwacht::text {
namespace {

struct Pair {
  std::string_view typed;
  std::string_view stored;
};

TEST(name_matching, canonical_key_ignores_how_accents_are_written) {
  constexpr std::array kSame = {
      Pair{"Gallische K\xC3\xBCste", "Gallische Ku\xCC\x88ste"},      // ü and u + diaeresis
      Pair{"\xC3\x85ngstr\xC3\xB6m", "\xE2\x84\xABngstro\xCC\x88m"},  // Å and the Ångström sign
      // Two marks of different classes in either order: dot below, then circumflex.
      Pair{"a\xCC\xA3\xCC\x82", "a\xCC\x82\xCC\xA3"},
      Pair{"\xEA\xB0\x80", "\xE1\x84\x80\xE1\x85\xA1"},  // a Hangul syllable and its letters
  };
  for (const Pair& pair : kSame) {
    EXPECT_EQ(canonicalKey(pair.typed), canonicalKey(pair.stored)) << pair.typed;
  }
  EXPECT_NE(canonicalKey("K\xC3\xBCste"), canonicalKey("k\xC3\xBCste")) << "case still counts";
}

TEST(name_matching, caseless_key_folds_every_script) {
  constexpr std::array kSame = {
      Pair{"GALLISCHE K\xC3\x9CSTE", "gallische ku\xCC\x88ste"},
      Pair{"\xCE\xA3\xCE\xA0\xCE\x91\xCE\xA1\xCE\xA4\xCE\x97",   // ΣΠΑΡΤΗ
           "\xCF\x83\xCF\x80\xCE\xB1\xCF\x81\xCF\x84\xCE\xB7"},  // σπαρτη
      Pair{"\xCF\x82", "\xCE\xA3"},                              // final sigma and capital sigma
      Pair{"\xD0\x9C\xD0\x9E\xD0\xA1\xD0\x9A\xD0\x92\xD0\x90",   // МОСКВА
           "\xD0\xBC\xD0\xBE\xD1\x81\xD0\xBA\xD0\xB2\xD0\xB0"},  // москва
      Pair{"\xE1\xBA\x9E", "\xC3\x9F"},                          // capital sharp s and ß
  };
  for (const Pair& pair : kSame) {
    EXPECT_EQ(caselessKey(pair.typed), caselessKey(pair.stored)) << pair.typed;
  }
  // Simple folding maps one character to one: ß does not become "ss".
  EXPECT_NE(caselessKey("STRASSE"), caselessKey("Stra\xC3\x9F"
                                                "e"));
  EXPECT_NE(caselessKey("Amida"), caselessKey("Amida "));
}

}  // namespace
}  // namespace glutwacht::text
