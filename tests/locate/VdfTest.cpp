// Reading Steam's KeyValues files: the tree, damaged files, and app manifests.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "locate/SteamLibraries.h"
#include "locate/Vdf.h"

namespace glutwacht {
namespace {

using locate::parseVdf;
using locate::VdfDocument;

// The tests go from the general parser to its two users. First parseVdf has to build the right
// tree and name the damage of broken texts; then steamAppManifest has to pick the install folder
// out of such a tree, and steamLibraryFolders has to refuse a broken list. Damage is reported as a
// text in the result, not as an exception, and an empty text means that the file was read whole.
TEST(vdf, reads_blocks_texts_and_words_with_escapes_comments_and_conditions) {
  const VdfDocument document = parseVdf(
      "// Steam\n\"AppState\"\n{\n\t\"appid\"\t\t\"16830\"\n\tname Caesar\n"
      "\t\"UserConfig\" [$WIN32] { \"language\" \"german\" }\n"
      "\t\"installdir\"\t\t\"Caesar \\\"IV\\\" \\\\ 4\"\n}\n");
  // The checks up to the child count are fatal because the lines after them index into the
  // vectors.
  ASSERT_EQ(document.damage, "");
  ASSERT_EQ(document.entries.size(), 1u);
  const locate::VdfEntry& state = document.entries[0];
  EXPECT_TRUE(state.isBlock);
  // The four are appid, name, UserConfig and installdir. The comment and the condition [$WIN32]
  // leave no entries of their own, and the block behind the condition is kept on Linux too.
  ASSERT_EQ(state.children.size(), 4u);
  EXPECT_EQ(state.children[0].text, "16830");
  EXPECT_EQ(state.children[1].key, "name");
  EXPECT_EQ(state.children[1].text, "Caesar");
  // The size of this inner list is not checked beforehand, so at() is used: it throws where []
  // would be undefined.
  EXPECT_EQ(state.children[2].children.at(0).text, "german");
  // Keys compare ignoring case, as Steam compares them.
  const locate::VdfEntry* installDir = locate::findVdfEntry(state.children, "INSTALLDIR");
  ASSERT_NE(installDir, nullptr);
  EXPECT_EQ(installDir->text, "Caesar \"IV\" \\ 4");
}

struct DamageCase {
  const char* what;
  std::string text;
  const char* damage;  // a part of the German description
};

TEST(vdf, names_the_damage_of_a_file_it_cannot_read_whole) {
  std::string deep;
  // Each round opens one more block and none is closed. A parser that called itself for each level
  // without a limit could run out of stack here, so the depth has to be reported before the
  // missing braces are.
  for (int i = 0; i < 100000; ++i) deep += "\"k\" {";
  // Built at run time, unlike the other tables, because one case holds the generated text; for the
  // same reason DamageCase::text is a std::string.
  const std::array cases{
      DamageCase{.what = "cut off in a text",
                 .text = R"("AppState" { "installdir" "Caesar 4)",
                 .damage = "Anführungszeichen"},
      DamageCase{.what = "cut off before the closing brace",
                 .text = R"("AppState" { "installdir" "Caesar 4")",
                 .damage = "vor der schließenden Klammer"},
      DamageCase{.what = "a brace too many", .text = R"("a" "b" })", .damage = "zu viel"},
      DamageCase{.what = "a key without text",
                 .text = R"("AppState" { "installdir" })",
                 .damage = "„installdir“ hat keinen Wert"},
      DamageCase{.what = "a key at the end", .text = R"("AppState")", .damage = "keinen Wert"},
      DamageCase{
          .what = "a block without key", .text = R"({ "a" "b" })", .damage = "ohne Schlüssel"},
      DamageCase{.what = "nested a hundred thousand levels", .text = deep, .damage = "zu tief"},
  };
  for (const DamageCase& c : cases) {
    const VdfDocument document = parseVdf(c.text);
    // Only a distinctive part of the message is looked for, so the rest of its wording can change
    // without breaking the test.
    EXPECT_NE(document.damage.find(c.damage), std::string::npos)
        << c.what << ": " << document.damage;
  }
}

struct ManifestCase {
  const char* what;
  const char* acf;
  const char* installDir;
  // Separates the two reasons for an empty installDir: the manifest names no usable folder, or its
  // content was rejected.
  bool damaged;
};
// The name is meant to be a single folder below steamapps/common, so "..", a path with separators
// and an absolute path count as damage. A missing entry, a block in its place or an entry outside
// AppState just gives an empty name.
constexpr std::array kManifestCases{
    ManifestCase{.what = "as Steam writes it",
                 .acf = "\"AppState\"\n{\n\t\"appid\"\t\t\"517810\"\n\t\"Universe\"\t\t\"1\"\n"
                        "\t\"name\"\t\t\"Caesar IV\"\n\t\"StateFlags\"\t\t\"4\"\n"
                        "\t\"installdir\"\t\t\"Caesar 4\"\n}\n",
                 .installDir = "Caesar 4",
                 .damaged = false},
    ManifestCase{.what = "keys in other letter case",
                 .acf = R"("appstate" { "InstallDir" "Caesar IV" })",
                 .installDir = "Caesar IV",
                 .damaged = false},
    ManifestCase{.what = "no installdir",
                 .acf = R"("AppState" { "appid" "16830" })",
                 .installDir = "",
                 .damaged = false},
    ManifestCase{.what = "installdir as a block",
                 .acf = R"("AppState" { "installdir" { } })",
                 .installDir = "",
                 .damaged = false},
    ManifestCase{.what = "installdir outside AppState",
                 .acf = R"("installdir" "Caesar 4")",
                 .installDir = "",
                 .damaged = false},
    ManifestCase{.what = "a path up and out of the library",
                 .acf = R"("AppState" { "installdir" ".." })",
                 .installDir = "",
                 .damaged = true},
    ManifestCase{.what = "a path into another folder",
                 .acf = R"("AppState" { "installdir" "..\\..\\Windows" })",
                 .installDir = "",
                 .damaged = true},
    ManifestCase{.what = "a Linux path",
                 .acf = R"("AppState" { "installdir" "/home/anna" })",
                 .installDir = "",
                 .damaged = true},
    ManifestCase{.what = "cut off",
                 .acf = R"("AppState" { "installdir" "Caesar 4")",
                 .installDir = "",
                 .damaged = true},
};

TEST(steam_app_manifest, gives_the_folder_name_below_steamapps_common) {
  for (const ManifestCase& c : kManifestCases) {
    const locate::SteamAppManifest manifest = locate::steamAppManifest(c.acf);
    EXPECT_EQ(manifest.installDir, c.installDir) << c.what;
    // In the cut-off case the name itself is complete and only the closing brace is missing, yet
    // the name must not be handed out.
    EXPECT_EQ(!manifest.damage.empty(), c.damaged) << c.what << ": " << manifest.damage;
  }
}

// The first library is complete and only the second is cut off inside its path. Even so no folder
// is returned, and the damage is reported instead.
TEST(steam_libraries, passes_over_a_damaged_list_whole) {
  const locate::SteamLibraryList list = locate::steamLibraryFolders(
      R"("libraryfolders" { "0" { "path" "/mnt/Spiele" } "1" { "path" "/mnt/halb)");
  EXPECT_TRUE(list.folders.empty());
  EXPECT_NE(list.damage, "");
}

}  // namespace
}  // namespace glutwacht
