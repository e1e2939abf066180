// Fitting a long name into a label or a list row: whole lines, then "…".
#include <gtest/gtest.h>

#include <array>

#include "app/TextFit.h"

namespace glutwacht {
namespace {

// Ten pixels a letter, whatever its bytes: the windows measure letters, not bytes.
int tenPerLetter(std::string_view text) {
  int letters = 0;
  for (const char byte : text) {
    if ((static_cast<unsigned char>(byte) & 0xC0) != 0x80) ++letters;
  }
  return letters * 10;
}

struct Case {
  std::string_view name;
  std::string_view text;
  int width;
  int maxLines;
  std::vector<std::string> lines;
  bool elided;
};

TEST(fit_text, keeps_whole_lines_and_elides_only_what_is_left) {
  const std::array cases{
      Case{"fits on one line", "Amida", 100, 2, {"Amida"}, false},
      Case{"breaks at a blank", "Gallische Küste", 100, 2, {"Gallische", "Küste"}, false},
      Case{"keeps words together that fit",
           "Die Villa am Meer",
           100,
           2,
           {"Die Villa", "am Meer"},
           false},
      Case{"elides the last line",
           "Die lange Reise nach Alexandria",
           100,
           2,
           {"Die lange", "Reise nac…"},
           true},
      Case{"splits a word wider than a line",
           "Ostia_Antica_Hafen",
           100,
           2,
           {"Ostia_Anti", "ca_Hafen"},
           false},
      Case{"elides a long word",
           "Ostia_Antica_Hafen_und_Stadt",
           100,
           2,
           {"Ostia_Anti", "ca_Hafen_…"},
           true},
      Case{"one line only", "Gallische Küste", 100, 1, {"Gallische…"}, true},
      Case{"never cuts an umlaut in two", "ÄÖÜÄÖÜÄÖÜÄÖÜ", 50, 1, {"ÄÖÜÄ…"}, true},
      Case{"trims blanks at the ends", "  Roma  ", 100, 2, {"Roma"}, false},
  };
  for (const Case& c : cases) {
    const FittedText fitted = fitText(c.text, c.width, c.maxLines, tenPerLetter);
    EXPECT_EQ(fitted.lines, c.lines) << c.name;
    EXPECT_EQ(fitted.elided, c.elided) << c.name;
    for (const std::string& line : fitted.lines) {
      EXPECT_LE(tenPerLetter(line), c.width) << c.name << ": " << line;
    }
  }
}

TEST(fit_text, gives_a_line_at_least_one_letter_even_when_none_fits) {
  const FittedText fitted = fitText("Roma", 5, 3, tenPerLetter);
  EXPECT_EQ(fitted.lines, (std::vector<std::string>{"R", "o", "m…"}));
  EXPECT_TRUE(fitted.elided);
}

}  // namespace
}  // namespace glutwacht
