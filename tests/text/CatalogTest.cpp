// The catalogs compiled into the program: a text looked up in each language, texts with a count,
// and placeholders that a translation may reorder.
#include <gtest/gtest.h>

#include "text/Catalog.h"

namespace glutwacht {
namespace {

class catalog : public ::testing::Test {
 protected:
  ~catalog() override { setLanguage(Language::German); }
};

TEST_F(catalog, a_text_is_itself_in_german_and_its_translation_in_english) {
  setLanguage(Language::German);
  EXPECT_EQ(tr("deaktiviert"), "deaktiviert");
  EXPECT_EQ(tr("möglich"), "möglich");
  setLanguage(Language::English);
  EXPECT_EQ(tr("deaktiviert"), "disabled");
  EXPECT_EQ(tr("möglich"), "allowed");
  // A text the catalog does not know stays as it is written.
  EXPECT_EQ(tr("ein Text ohne Übersetzung"), "ein Text ohne Übersetzung");
  EXPECT_EQ(tr(""), "");
}

TEST_F(catalog, placeholders_are_filled_in_the_order_the_text_asks_for) {
  EXPECT_EQ(format("Datei %1 kann nicht geöffnet werden. %2", {"a.cs", "Zugriff verweigert"}),
            "Datei a.cs kann nicht geöffnet werden. Zugriff verweigert");
  EXPECT_EQ(format("%2 of %1", {"3", "2"}), "2 of 3");
  // A percent sign that is no placeholder, and one without its argument, stay.
  EXPECT_EQ(format("100 % sicher, %3", {"x"}), "100 % sicher, %3");
}

TEST_F(catalog, a_text_with_a_count_takes_the_form_for_one_or_many) {
  setLanguage(Language::German);
  EXPECT_EQ(trCount("%1 Skript", "%1 Skripte", 1), "%1 Skript");
  EXPECT_EQ(trCount("%1 Skript", "%1 Skripte", 0), "%1 Skripte");
  EXPECT_EQ(trCount("%1 Skript", "%1 Skripte", 12), "%1 Skripte");
}

}  // namespace
}  // namespace glutwacht
