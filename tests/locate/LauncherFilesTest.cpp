// Reading what Linux' game launchers write: Lutris' game configurations and
// Heroic's lists of installed GOG games and their titles.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "locate/posix/HeroicGames.h"
#include "locate/posix/LutrisGames.h"

namespace glutwacht {
namespace {

// One row of the table below. `yml` is a string_view so that a text can carry NUL bytes, while
// `what` only labels a failed check. An empty `prefix` alone doesn't mean a broken file: `damaged`
// tells a game that names no prefix from a text that can't be read.
struct LutrisCase {
  const char* what;
  std::string_view yml;
  const char* prefix;
  bool damaged;
};
// Only a `prefix` directly inside the `game` block counts, so the rows put one in another block
// and one a level deeper, both with the value /falsch, which must not come back. The NUL row gives
// its length because a string_view built from the bare literal would end at the first NUL and look
// like a good file. Its 21 bytes are 18 of text, the two NULs written out and the one that ends
// the literal.
constexpr std::array kLutrisCases{
    LutrisCase{.what = "as Lutris writes it",
               .yml = "game:\n  exe: /home/anna/Games/caesar-iv/drive_c/CaesarIV.exe\n"
                      "  prefix: /home/anna/Games/caesar-iv\n  working_dir: /x\nsystem: {}\n"
                      "wine:\n  version: lutris-7.2\n",
               .prefix = "/home/anna/Games/caesar-iv",
               .damaged = false},
    LutrisCase{.what = "single quotes with a doubled quote",
               .yml = "game:\n    prefix: '/home/anna/Anna''s Spiele'\n",
               .prefix = "/home/anna/Anna's Spiele",
               .damaged = false},
    LutrisCase{.what = "double quotes with escapes and a comment after",
               .yml = "game:\n  prefix: \"/home/anna/\\\"C4\\\"\" # Cäsar\n",
               .prefix = "/home/anna/\"C4\"",
               .damaged = false},
    LutrisCase{.what = "plain text with a comment and Windows line breaks",
               .yml = "# Lutris\r\ngame:\r\n  prefix: ~/Games/caesar # alt\r\n",
               .prefix = "~/Games/caesar",
               .damaged = false},
    LutrisCase{.what = "a prefix of another block",
               .yml = "wine:\n  prefix: /falsch\ngame:\n  exe: x\n",
               .prefix = "",
               .damaged = false},
    LutrisCase{.what = "a deeper key of the game block",
               .yml = "game:\n  env:\n    prefix: /falsch\n  prefix: /richtig\n",
               .prefix = "/richtig",
               .damaged = false},
    LutrisCase{.what = "a native game without prefix",
               .yml = "game:\n  exe: /usr/games/x\n",
               .prefix = "",
               .damaged = false},
    LutrisCase{.what = "a flow mapping that does not end",
               .yml = "game: {prefix: /home/anna\nwine:\n  version: x\n",
               .prefix = "",
               .damaged = true},
    LutrisCase{.what = "indented with tabs",
               .yml = "game:\n\tprefix: /x\n",
               .prefix = "",
               .damaged = true},
    LutrisCase{.what = "NUL bytes",
               .yml = std::string_view("game:\n  prefix: /x\0\0", 21),
               .prefix = "",
               .damaged = true},
};

TEST(lutris_game, names_the_prefix_of_its_game_block) {
  for (const LutrisCase& c : kLutrisCases) {
    const locate::wine::LutrisPrefix prefix = locate::wine::lutrisGamePrefix(c.yml);
    EXPECT_EQ(prefix.prefix, c.prefix) << c.what;
    // Compares only whether there is a damage message, not its wording, and prints the message
    // when the two disagree.
    EXPECT_EQ(!prefix.damage.empty(), c.damaged) << c.what << ": " << prefix.damage;
  }
}

// As Lutris 0.5 writes them (PyYAML): a name outside ASCII as an escape in
// double quotes, a long path folded over two lines.
TEST(lutris_game, reads_what_lutris_writes_as_yaml_means_it) {
  // Has no damage flag, unlike LutrisCase, since each of these texts must be read without damage.
  // An empty `exe` stands for a game block without that key.
  struct Case {
    const char* what;
    std::string_view yml;
    const char* prefix;
    const char* exe;
  };
  // The doubled backslashes hand the escape itself to the parser, which has to turn \xFC into ü. A
  // plain line break folds into one space, so "Sierra", break, indent, "Entertainment" becomes
  // "Sierra Entertainment". A backslash before the break drops the break and the indent, so only
  // the space in front of it is left in "Gold Edition". In single quotes backslashes stay as they
  // are.
  constexpr std::array cases{
      Case{.what = "an umlaut as an escape",
           .yml = "game:\n  exe: \"/home/j\\xFCrgen/Spiele/C\\xE4sar/drive_c/CaesarIV.exe\"\n"
                  "  prefix: \"/home/j\\xFCrgen/Spiele/C\\xE4sar\"\nwine: {}\n",
           .prefix = "/home/j\u00FCrgen/Spiele/C\u00E4sar",
           .exe = "/home/j\u00FCrgen/Spiele/C\u00E4sar/drive_c/CaesarIV.exe"},
      Case{.what = "a long plain path folded over two lines",
           .yml =
               "game:\n  exe: /home/anna/Games/caesar-iv-gold/drive_c/Program Files (x86)/Sierra\n"
               "    Entertainment/Caesar IV/CaesarIV.exe\n  prefix: "
               "/home/anna/Games/caesar-iv-gold\n",
           .prefix = "/home/anna/Games/caesar-iv-gold",
           .exe = "/home/anna/Games/caesar-iv-gold/drive_c/Program Files (x86)/Sierra "
                  "Entertainment/Caesar IV/CaesarIV.exe"},
      Case{.what = "a long quoted path folded with an escaped line break",
           .yml = "game:\n  prefix: \"/home/anna/Meine Spiele/Caesar IV Gold \\\n    Edition\"\n",
           .prefix = "/home/anna/Meine Spiele/Caesar IV Gold Edition",
           .exe = ""},
      Case{.what = "a Windows path in single quotes",
           .yml =
               "game:\n  exe: 'C:\\Program Files\\Caesar IV\\CaesarIV.exe'\n  prefix: ~/Games/c\n",
           .prefix = "~/Games/c",
           .exe = "C:\\Program Files\\Caesar IV\\CaesarIV.exe"},
  };
  for (const Case& c : cases) {
    const locate::wine::LutrisPrefix game = locate::wine::lutrisGamePrefix(c.yml);
    EXPECT_EQ(game.damage, "") << c.what;
    EXPECT_EQ(game.prefix, c.prefix) << c.what;
    EXPECT_EQ(game.exe, c.exe) << c.what;
  }
}

TEST(bottles_bottle, names_the_paths_of_its_programs) {
  // The result takes the `path` of a program, not its `executable`. The second program has no path
  // and is left out instead of adding an empty string.
  const std::vector<std::string> programs = locate::wine::bottlePrograms(
      "Name: Spiele\nExternal_Programs:\n"
      "  5d1c-a0:\n    executable: CaesarIV.exe\n    name: Caesar IV\n"
      "    path: /home/anna/.local/share/bottles/bottles/Spiele/drive_c/Caesar IV/CaesarIV.exe\n"
      "  77e0-01:\n    name: ohne Pfad\n"
      "Installed_Dependencies: []\n");
  EXPECT_EQ(programs, (std::vector<std::string>{
                          "/home/anna/.local/share/bottles/bottles/Spiele/drive_c/Caesar IV/"
                          "CaesarIV.exe"}));
  // An empty text, an empty mapping, a list in place of the mapping and an unclosed quote all give
  // an empty list, without an exception.
  for (const char* other : {"", "External_Programs: {}\n", "External_Programs: [1, 2]\n", "'"}) {
    EXPECT_EQ(locate::wine::bottlePrograms(other), std::vector<std::string>()) << other;
  }
}

// Two of the six entries remain: the DLC, the empty path and the two entries that aren't objects
// drop out, and none of them counts as damage. The last game kept shows that `is_dlc` and
// `platform` may be missing and that a numeric `appName` is turned into text.
TEST(heroic_lists, give_the_installed_games_without_dlcs) {
  const locate::HeroicInstalled installed = locate::heroicInstalledGames(R"({"installed": [
    {"platform": "windows", "install_path": "/spiele/a", "is_dlc": false, "appName": "1207664643"},
    {"install_path": "/spiele/dlc", "is_dlc": true, "appName": "2"},
    {"install_path": "", "appName": "3"},
    {"install_path": "/spiele/b", "appName": 1207658924},
    "kein Spiel", 4
  ]})");
  EXPECT_EQ(installed.damage, "");
  // Asserted, not just expected, because the lines below index the list and would read past its
  // end if it were shorter.
  ASSERT_EQ(installed.games.size(), 2u);
  EXPECT_EQ(installed.games[0].appName, "1207664643");
  EXPECT_EQ(installed.games[0].installPath, "/spiele/a");
  EXPECT_EQ(installed.games[1].appName, "1207658924");
}

TEST(heroic_lists, read_titles_from_either_cache) {
  // The list may stand under `games` or `library`. The empty object in the second text is skipped
  // without being reported as damage, so both texts give one title.
  for (const char* json : {R"({"games": [{"app_name": "1", "title": "Caesar 4"}]})",
                           R"({"library": [{"app_name": "1", "title": "Caesar 4"}, {}]})"}) {
    const locate::HeroicTitles titles = locate::heroicGameTitles(json);
    EXPECT_EQ(titles.damage, "") << json;
    ASSERT_EQ(titles.titles.size(), 1u) << json;
    EXPECT_EQ(titles.titles[0].second, "Caesar 4");
  }
}

TEST(heroic_lists, name_the_damage_of_a_file_of_another_shape) {
  // Both readers get the same texts. `{"installed": {}}` fails the first because an object stands
  // where the list belongs, and the second because it has neither `games` nor `library`. The last
  // text holds the byte 0xFF, which never occurs in UTF-8; it is an ordinary literal because a raw
  // one would keep \xff as four characters.
  for (const char* json :
       {"", "{", R"({"installed": {}})", "[]", R"("installed")", "{\"installed\": [\"\xff\"]}"}) {
    EXPECT_NE(locate::heroicInstalledGames(json).damage, "") << json;
    EXPECT_NE(locate::heroicGameTitles(json).damage, "") << json;
  }
}

}  // namespace
}  // namespace glutwacht
