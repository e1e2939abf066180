// A box without a player: one line on standard error, its line breaks as the terminal shows them.
#include <gtest/gtest.h>

#include "app/StandardErrorDialogs.h"

namespace glutwacht {
namespace {

TEST(standard_error_dialogs, a_box_is_its_caption_and_its_text_with_plain_line_breaks) {
  EXPECT_EQ(boxAsLine("Informationen", "\r\nDie Originaldatei wurde wieder hergestellt.\r\n"),
            "Informationen: \nDie Originaldatei wurde wieder hergestellt.\n");
  // The registry message's own lone LF stays a line of its own.
  EXPECT_EQ(boxAsLine("Fehler", "Spiels \r\n\n<Caesar IV> gefunden!\r\n\r\n"),
            "Fehler: Spiels \n\n<Caesar IV> gefunden!\n\n");
  EXPECT_EQ(boxAsLine("Fehler", "a\rb"), "Fehler: a\nb");
}

TEST(standard_error_dialogs, a_question_without_a_player_is_answered_no) {
  StandardErrorDialogs dialogs;
  EXPECT_FALSE(dialogs.confirm("Bestätigen", "Wirklich ?"));
  EXPECT_FALSE(dialogs.chooseGameFolder());
}

}  // namespace
}  // namespace glutwacht
