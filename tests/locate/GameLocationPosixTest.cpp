// Finding the game in the Wine and Proton prefixes of a player's home folder.
#include <gtest/gtest.h>

#include "LocationTestSupport.h"
#include "locate/GameFolderSearch.h"
#include "locate/GameLocation.h"
#include "locate/posix/WinePrefixes.h"
#include "platform/Error.h"
#include "support/Sandbox.h"

namespace glutwacht {
namespace {

namespace fs = std::filesystem;

std::string gameEntry(std::string_view value) {
  return "WINE REGISTRY Version 2\n;; All keys relative to REGISTRY\\\\Machine\n\n#arch=win64\n\n"
         "[Software\\\\Wow6432Node\\\\Microsoft\\\\Windows\\\\CurrentVersion\\\\Uninstall\\\\"
         "{B7666229-351B-47D9-AA6F-DF777CF04BBF}] 1797351928\n"
         "\"InstallLocation\"=" +
         std::string(value) + "\n";
}
const std::string kNoEntry = "WINE REGISTRY Version 2\n\n#arch=win64\n";

// A home folder of its own for each test, with no WINEPREFIX unless a test sets one.
class game_location : public testing::Sandbox {
 protected:
  game_location()
      : m_home("HOME", (root() / "home").string()),
        m_prefix("WINEPREFIX", std::nullopt),
        m_homeFolder(root() / "home") {
    fs::create_directories(m_homeFolder);
  }

  fs::path home() const { return m_homeFolder; }

  // The expected result: drive C: of the prefix, then `folder`.
  static std::string onDriveC(const fs::path& prefix, std::string_view folder) {
    return fs::canonical(prefix / "drive_c").string() + "/" + std::string(folder);
  }

  // Steam in ~/.local/share/Steam, with ~/.steam/steam as a link to it, as Steam
  // sets itself up; its library list names itself and one more library.
  fs::path makeSteam() const {
    const fs::path steam = home() / ".local/share/Steam";
    fs::create_directories(steam / "steamapps");
    fs::create_directories(home() / ".steam");
    fs::create_directory_symlink(steam, home() / ".steam/steam");
    std::ofstream(steam / "steamapps/libraryfolders.vdf")
        << "\"libraryfolders\"\n{\n\t\"0\"\n\t{\n\t\t\"path\"\t\t\"" << steam.string()
        << "\"\n\t}\n\t\"1\"\n\t{\n\t\t\"path\"\t\t\"" << (root() / "Bibliothek").string()
        << "\"\n\t}\n}\n";
    return steam;
  }

 private:
  testing::ScopedVariable m_home;
  testing::ScopedVariable m_prefix;
  fs::path m_homeFolder;
};

TEST_F(game_location, searches_wineprefix_then_wine_then_each_proton_prefix_once) {
  const fs::path steam = makeSteam();
  const auto own = testing::makeWinePrefix(root() / "eigenes", kNoEntry);
  const auto wine = testing::makeWinePrefix(home() / ".wine", kNoEntry);
  // Numbered 10 and 9: the games' numbers order them, not their names.
  testing::makeWinePrefix(steam / "steamapps/compatdata/10/pfx", kNoEntry);
  testing::makeWinePrefix(steam / "steamapps/compatdata/9/pfx", kNoEntry);
  const auto library =
      testing::makeWinePrefix(root() / "Bibliothek/steamapps/compatdata/7/pfx", kNoEntry);
  fs::create_directories(root() / "Bibliothek/steamapps/compatdata/8");  // a game never started
  testing::ScopedVariable prefix("WINEPREFIX", own.string());

  // Steam's own folder is reached three times: through the link, by its own
  // name and from its library list. The first name counts.
  const fs::path viaLink = home() / ".steam/steam/steamapps/compatdata";
  const std::vector<std::string> expected{own.string(), wine.string(), (viaLink / "9/pfx").string(),
                                          (viaLink / "10/pfx").string(), library.string()};
  EXPECT_EQ(locate::wine::winePrefixes(locate::systemLocationSources({})).prefixes, expected);
}

TEST_F(game_location, takes_the_first_prefix_that_names_a_folder) {
  const fs::path steam = makeSteam();
  testing::makeWinePrefix(home() / ".wine", gameEntry(R"("")"));
  testing::makeWinePrefix(steam / "steamapps/compatdata/5/pfx", gameEntry(R"("E:\\Caesar IV\\")"));
  const auto library = testing::makeWinePrefix(
      root() / "Bibliothek/steamapps/compatdata/1350010/pfx", gameEntry(R"("C:\\Caesar IV\\")"));
  testing::makeWinePrefix(root() / "Bibliothek/steamapps/compatdata/1350020/pfx",
                          gameEntry(R"("C:\\Zu spät\\")"));
  EXPECT_EQ(locate::readInstallLocation(), onDriveC(library, "Caesar IV/"));

  const auto own = testing::makeWinePrefix(root() / "eigenes", gameEntry(R"("C:\\Eigenes\\")"));
  testing::ScopedVariable prefix("WINEPREFIX", own.string());
  EXPECT_EQ(locate::readInstallLocation(), onDriveC(own, "Eigenes/"));
}

TEST_F(game_location, stops_at_an_entry_of_another_type_than_text) {
  testing::makeWinePrefix(home() / ".wine", gameEntry("dword:00000001"));
  const auto steam = makeSteam();
  testing::makeWinePrefix(steam / "steamapps/compatdata/5/pfx", gameEntry(R"("C:\\Caesar IV\\")"));
  try {
    locate::readInstallLocation();
    FAIL() << "no error raised";
  } catch (const Error& error) {
    EXPECT_EQ(error.what(), locate::kInvalidInstallLocationType);
  }
}

TEST_F(game_location, finds_nothing_without_any_prefix) {
  EXPECT_EQ(locate::readInstallLocation(), "");
  testing::ScopedVariable noHome("HOME", std::nullopt);
  testing::ScopedVariable prefix("WINEPREFIX", (root() / "missing").string());
  EXPECT_EQ(locate::readInstallLocation(), "");
}

// A prefix that real Wine made with tests/locate/make-wine-prefix.sh.
TEST_F(game_location, reads_the_entry_of_a_prefix_made_by_wine) {
  const char* made = std::getenv("GLUTWACHT_WINE_PREFIX");
  if (made == nullptr || *made == '\0') {
    GTEST_SKIP() << "GLUTWACHT_WINE_PREFIX is not set; make a prefix with "
                    "tests/locate/make-wine-prefix.sh DIR and set it to DIR";
  }
  const fs::path prefix = made;
  ASSERT_TRUE(fs::exists(prefix / "system.reg")) << prefix;
  testing::ScopedVariable wine("WINEPREFIX", prefix.string());
  EXPECT_EQ(locate::readInstallLocation(), onDriveC(prefix, "Games/Caesar IV/"));
}

}  // namespace
}  // namespace glutwacht
