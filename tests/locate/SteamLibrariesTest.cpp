// Reading the library folders that Steam lists in libraryfolders.vdf.
#include <gtest/gtest.h>

#include <array>

#include "locate/SteamLibraries.h"

namespace glutwacht {
namespace {

// A table of libraryfolders.vdf texts is run through the reader, and the folders found are
// compared with the expected ones in file order. It covers the layout with a block for each
// library, the older one with the path directly behind a number, and texts that yield no folder.
// None of them may be reported as damaged, not even the empty file.
struct VdfCase {
  const char* what;
  const char* vdf;
  std::array<const char*, 2> folders;  // nullptr where there are fewer
};
// In the older layout only numbered keys name libraries: "TimeNextStatsReport" and
// "ContentStatsID" also carry texts but yield no folder.
constexpr std::array kVdfCases{
    VdfCase{.what = "as Steam writes it since 2021",
            .vdf = R"("libraryfolders"
{
	"0"
	{
		"path"		"/home/anna/.local/share/Steam"
		"label"		""
		"contentid"		"4318"
		"apps"
		{
			"228980"		"283950079"
		}
	}
	"1"
	{
		"path"		"/mnt/Spiele/SteamLibrary"
		"label"		"Spiele"
	}
})",
            .folders = {"/home/anna/.local/share/Steam", "/mnt/Spiele/SteamLibrary"}},
    VdfCase{.what = "as Steam wrote it before",
            .vdf = R"("LibraryFolders"
{
	"TimeNextStatsReport"		"1561832478"
	"ContentStatsID"		"-158337411"
	"1"		"/mnt/Spiele/SteamLibrary"
})",
            .folders = {"/mnt/Spiele/SteamLibrary", nullptr}},
    VdfCase{.what = "escapes, comments and conditions",
            .vdf = "\"libraryfolders\" { // Bibliotheken\n \"0\" { \"PATH\" "
                   "\"/mnt/\\\"A\\\\B\\\"\" [$LINUX] } }",
            .folders = {"/mnt/\"A\\B\"", nullptr}},
    VdfCase{.what = "a path below apps is not a library",
            .vdf = R"("libraryfolders" { "0" { "apps" { "path" "/nicht" } } })",
            .folders = {nullptr, nullptr}},
    VdfCase{.what = "empty file", .vdf = "", .folders = {nullptr, nullptr}},
};

TEST(steam_libraries, lists_the_paths_of_both_file_layouts) {
  for (const VdfCase& c : kVdfCases) {
    std::vector<std::string> expected;
    for (const char* folder : c.folders) {
      // Unused places are dropped, so a case with two nullptr expects an empty list.
      if (folder != nullptr) expected.emplace_back(folder);
    }
    const locate::SteamLibraryList list = locate::steamLibraryFolders(c.vdf);
    EXPECT_EQ(list.folders, expected) << c.what;
    // Finding no library is not damage; the two results are checked separately.
    EXPECT_EQ(list.damage, "") << c.what;
  }
}

}  // namespace
}  // namespace glutwacht
