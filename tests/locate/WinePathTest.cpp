// Mapping the game's Windows install path into a Wine prefix's file system.
#include <gtest/gtest.h>

#include <array>

#include "LocationTestSupport.h"
#include "locate/posix/WinePath.h"
#include "support/Sandbox.h"

namespace glutwacht {
namespace {

namespace fs = std::filesystem;

// Windows paths are mapped through a small Wine prefix and the results compared as plain text. The
// drive letter is looked up as a link in dosdevices, and the names behind it are matched against
// the folders on disk, ignoring case. Whatever cannot be mapped gives an empty text. The second
// test adds a folder that differs from an existing one only in case, so it needs a file system
// that tells the two apart.
class wine_path : public testing::Sandbox {
 protected:
  wine_path() {
    testing::makeWinePrefix(root() / "pfx", "");
    fs::create_directories(root() / "pfx/drive_c/Games/Caesar IV");
    fs::create_directories(root() / "Spiele auf D");
    // Link targets count from dosdevices, so ../../ leads out of the prefix to the sandbox itself.
    // Drive D: thus lies outside the prefix.
    fs::create_directory_symlink("../../Spiele auf D", root() / "pfx/dosdevices/d:");
    // F: is a link whose target does not exist, while E: has no link at all; neither can be
    // mapped.
    fs::create_directory_symlink("../missing", root() / "pfx/dosdevices/f:");
  }

  std::string map(std::string_view windowsPath) const {
    return locate::wine::unixPathInPrefix((root() / "pfx").string(), windowsPath);
  }
};

// `expected` is below the sandbox; nullptr where nothing can be mapped.
struct PathCase {
  const char* windowsPath;
  const char* expected;
};
constexpr std::array kPathCases{
    PathCase{.windowsPath = R"(C:\Games\Caesar IV\)", .expected = "pfx/drive_c/Games/Caesar IV/"},
    PathCase{.windowsPath = R"(C:\Games\Caesar IV)", .expected = "pfx/drive_c/Games/Caesar IV"},
    PathCase{.windowsPath = "c:/Games/Caesar IV/", .expected = "pfx/drive_c/Games/Caesar IV/"},
    PathCase{.windowsPath = R"(C:\GAMES\caesar iv\)", .expected = "pfx/drive_c/Games/Caesar IV/"},
    PathCase{.windowsPath = R"(C:\Games\\.\Neu\..\Caesar IV\)",
             .expected = "pfx/drive_c/Games/Caesar IV/"},
    PathCase{.windowsPath = R"(C:\games\Noch nicht da\)",
             .expected = "pfx/drive_c/Games/Noch nicht da/"},
    PathCase{.windowsPath = R"(C:\)", .expected = "pfx/drive_c/"},
    PathCase{.windowsPath = R"(D:\Caesar IV\)", .expected = "Spiele auf D/Caesar IV/"},
    PathCase{.windowsPath = R"(E:\Caesar IV\)", .expected = nullptr},
    PathCase{.windowsPath = R"(F:\Caesar IV\)", .expected = nullptr},
    PathCase{.windowsPath = R"(\\server\share\Caesar IV\)", .expected = nullptr},
    PathCase{.windowsPath = R"(Games\Caesar IV\)", .expected = nullptr},
    PathCase{.windowsPath = "C:Games", .expected = nullptr},
    PathCase{.windowsPath = "", .expected = nullptr},
};

TEST_F(wine_path, maps_the_drive_through_the_prefix_and_matches_names_ignoring_case) {
  // The mapped path has its links resolved, so the expected one starts from the canonical sandbox;
  // the temporary folder may itself lie behind a link.
  const std::string sandbox = fs::canonical(root()).string() + "/";
  for (const PathCase& c : kPathCases) {
    EXPECT_EQ(map(c.windowsPath), c.expected ? sandbox + c.expected : "") << c.windowsPath;
  }
}

TEST_F(wine_path, prefers_the_exact_spelling_where_two_names_differ_in_case_only) {
  // Stands beside the Games folder made by the fixture, so both spellings now have an exact match
  // and neither may be swapped for the other.
  fs::create_directories(root() / "pfx/drive_c/games");
  const std::string drive = fs::canonical(root() / "pfx/drive_c").string();
  EXPECT_EQ(map(R"(C:\games\)"), drive + "/games/");
  EXPECT_EQ(map(R"(C:\Games\)"), drive + "/Games/");
}

}  // namespace
}  // namespace glutwacht
