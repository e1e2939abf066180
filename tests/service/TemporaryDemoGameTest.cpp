// The sample game's copy for one run: made fresh, removed at the end, and nothing else removed.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "service/DemoGame.h"
#include "support/Sandbox.h"

#ifndef _WIN32
#include <sys/stat.h>

#include "support/ScopedVariable.h"
#endif

namespace glutwacht::testing {
namespace {

namespace fs = std::filesystem;

class temporary_demo_game : public Sandbox {
 protected:
  void SetUp() override {
    if (findShippedDemoGame().empty()) GTEST_SKIP() << "no shipped sample game found";
  }

  static fs::path folderOf(const TemporaryDemoGame& demo) {
    return fromUtf8(demo.gameFolder()).parent_path();
  }
};

TEST_F(temporary_demo_game, removes_its_own_copy_and_leaves_other_runs_copies) {
  std::optional<TemporaryDemoGame> first(std::in_place);
  const TemporaryDemoGame second;
  const fs::path copy = folderOf(*first);
  ASSERT_NE(copy, folderOf(second));
  ASSERT_TRUE(fs::is_regular_file(copy / "Data" / "Scenarios" / "Roma.cs"));
  // What the run made in its copy goes with it.
  fs::create_directories(copy / "Data" / "CSSavePfad");
  // A copy an earlier run left behind, beside this run's copy.
  const fs::path earlier = copy.parent_path() / "glutwacht-demo-earlier-run";
  fs::create_directories(earlier / "Data" / "Scenarios");

  EXPECT_EQ(first->removeWithNote(),
            "Die Kopie des Beispielspiels in " + first->gameFolder() + " wurde entfernt.");
  EXPECT_FALSE(fs::exists(copy));
  EXPECT_TRUE(fs::is_directory(folderOf(second) / "Data" / "Scenarios"));
  EXPECT_TRUE(fs::is_directory(earlier / "Data" / "Scenarios"));
  first.reset();  // a second removal finds nothing to do
  EXPECT_TRUE(fs::is_directory(earlier));
  fs::remove_all(earlier);
}

TEST_F(temporary_demo_game, is_removed_when_the_run_ends_without_asking) {
  fs::path copy;
  {
    const TemporaryDemoGame demo;
    copy = folderOf(demo);
    ASSERT_TRUE(fs::is_directory(copy / "Data" / "Scenarios"));
  }
  EXPECT_FALSE(fs::exists(copy));
}

#ifndef _WIN32
// Another user who could enter the copy's folder could swap its Data folder for a link
// into the player's real game while the run copies into it.
TEST_F(temporary_demo_game, its_folder_is_private_whatever_the_umask) {
  const mode_t before = ::umask(0);
  const TemporaryDemoGame demo;
  ::umask(before);
  struct stat info {};
  ASSERT_EQ(::lstat(folderOf(demo).c_str(), &info), 0);
  EXPECT_TRUE(S_ISDIR(info.st_mode));
  EXPECT_EQ(info.st_mode & 07777, 0700u);
}

// `TMPDIR=` means the system's own temporary folder, as mktemp takes it.
TEST_F(temporary_demo_game, an_empty_temporary_folder_variable_means_the_default) {
  const ScopedVariable empty("TMPDIR", "");
  const TemporaryDemoGame demo;
  EXPECT_EQ(folderOf(demo).parent_path(), fs::path("/tmp"));
  EXPECT_TRUE(fs::is_directory(folderOf(demo) / "Data" / "Scenarios"));
}

// A link put in the copy's place is removed as a link: the folder it points to stays whole.
TEST_F(temporary_demo_game, removes_a_link_in_its_place_without_following_it) {
  TemporaryDemoGame demo;
  const fs::path copy = folderOf(demo);
  write("Spieler/Spielstand.sav", "wertvoll");
  fs::remove_all(copy);
  fs::create_directory_symlink(root() / "Spieler", copy);

  EXPECT_EQ(demo.removeWithNote(),
            "Die Kopie des Beispielspiels in " + demo.gameFolder() + " wurde entfernt.");
  EXPECT_FALSE(fs::exists(fs::symlink_status(copy)));
  EXPECT_EQ(read("Spieler/Spielstand.sav"), "wertvoll");
}
#endif

}  // namespace
}  // namespace glutwacht::testing
