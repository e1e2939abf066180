// The documents folder on Linux: the XDG documents folder, else ~/Documents, never home itself.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>

#include "platform/DocumentsFolder.h"
#include "support/Sandbox.h"
#include "support/ScopedVariable.h"

namespace glutwacht {
namespace {

namespace fs = std::filesystem;

// Builds a home folder inside the sandbox, points HOME at it and checks which path documentsFolder
// returns for different user-dirs.dirs files. The environment is process-wide, so it is changed
// only through ScopedVariable objects whose lifetime bounds the change. Each test writes its
// configuration and creates folders first, then asks, because the answer depends on what exists on
// disk at that moment.
class documents_folder : public testing::Sandbox {
 protected:
  documents_folder()
      : m_home("HOME", (root() / "home").string() + "/"),
        m_config("XDG_CONFIG_HOME", std::nullopt) {
    fs::create_directories(root() / "home/Dokumente");
  }

  void writeUserDirs(const fs::path& config, std::string_view text) const {
    fs::create_directories(config);
    // The stream is a temporary: it truncates the old file, and its destructor flushes and closes
    // it at the end of the statement, before the caller reads the folder.
    std::ofstream(config / "user-dirs.dirs") << text;
  }

  std::string home() const { return (root() / "home").string(); }

 private:
  testing::ScopedVariable m_home;
  testing::ScopedVariable m_config;
};

// user-dirs.dirs in ~/.config, and the expected folder below the home folder.
struct UserDirsCase {
  const char* userDirs;
  const char* folder;  // below the home folder; nullptr: none
};
// Only Dokumente and the quoted folder exist on disk, so Gelöscht counts as none. So do home
// itself, a relative path and a commented line. With two entries the later one is expected, and
// the backslashes before quotes and the dollar sign are removed from the name.
constexpr std::array kUserDirsCases{
    UserDirsCase{
        .userDirs =
            "XDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\nXDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n",
        .folder = "/Dokumente"},
    UserDirsCase{.userDirs = "XDG_DOCUMENTS_DIR=\"$HOME/Dokumente/\"\n", .folder = "/Dokumente"},
    UserDirsCase{.userDirs = "XDG_DOCUMENTS_DIR=\"$HOME/Gelöscht\"\n", .folder = nullptr},
    UserDirsCase{.userDirs = "XDG_DOCUMENTS_DIR=\"$HOME/\"\n", .folder = nullptr},
    UserDirsCase{.userDirs = "XDG_DOCUMENTS_DIR=\"Dokumente\"\n", .folder = nullptr},
    UserDirsCase{.userDirs = "# XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n", .folder = nullptr},
    UserDirsCase{
        .userDirs = "XDG_DOCUMENTS_DIR=\"$HOME/Alt\"\nXDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n",
        .folder = "/Dokumente"},
    UserDirsCase{.userDirs = "XDG_DOCUMENTS_DIR=\"$HOME/Meine \\\"Texte\\\" \\$1\"\n",
                 .folder = "/Meine \"Texte\" $1"},
};

TEST_F(documents_folder, is_the_xdg_folder_when_it_exists_and_never_home_itself) {
  fs::create_directories(root() / "home/Meine \"Texte\" $1");
  // The order matters: Documents is created in the second round and never removed, so the round
  // without it has to come first.
  for (const bool systemFolder : {false, true}) {
    // ~/Documents, the system's name, stands in where the XDG folder is none.
    if (systemFolder) fs::create_directories(root() / "home/Documents");
    for (const UserDirsCase& c : kUserDirsCases) {
      writeUserDirs(root() / "home/.config", c.userDirs);
      // For the Gelöscht case this gives an empty string in the first round and home() +
      // "/Documents" in the second. A case with a folder of its own expects that folder in both.
      const std::string expected = c.folder != nullptr ? home() + c.folder
                                   : systemFolder      ? home() + "/Documents"
                                                       : "";
      EXPECT_EQ(platform::documentsFolder(), expected) << c.userDirs;
    }
  }
}

TEST_F(documents_folder, without_user_dirs_file_is_documents_when_it_exists_else_none) {
  EXPECT_EQ(platform::documentsFolder(), "");
  fs::create_directories(root() / "home/Documents");
  EXPECT_EQ(platform::documentsFolder(), home() + "/Documents");
}

TEST_F(documents_folder, reads_user_dirs_from_xdg_config_home_and_takes_absolute_paths) {
  const fs::path elsewhere = root() / "Woanders";
  fs::create_directories(elsewhere);
  // Both files name an existing folder, so the result shows which of the two was read.
  writeUserDirs(root() / "home/.config", "XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n");
  writeUserDirs(root() / "config", "XDG_DOCUMENTS_DIR=\"" + elsewhere.string() + "\"\n");
  {
    // Ends with the block, so the configuration folder it names is in force for this one check.
    testing::ScopedVariable config("XDG_CONFIG_HOME", (root() / "config").string());
    EXPECT_EQ(platform::documentsFolder(), elsewhere.string());
  }
  // A relative XDG_CONFIG_HOME is not valid and leaves ~/.config in force.
  testing::ScopedVariable config("XDG_CONFIG_HOME", "config");
  EXPECT_EQ(platform::documentsFolder(), home() + "/Dokumente");
}

}  // namespace
}  // namespace glutwacht
