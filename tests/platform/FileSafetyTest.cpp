// What keeps a player's files safe on every system: temporary files known by their name and
// cleared after a killed run, a full disk that loses nothing, and the lock on a game.
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <filesystem>
#include <set>
#include <string>
#include <string_view>

#include "platform/Error.h"
#include "platform/FileLock.h"
#include "platform/FileSystem.h"
#include "support/Sandbox.h"
#include "support/SystemReasons.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#endif

namespace glutwacht {
namespace {

using namespace std::chrono_literals;

using testing::kDiskFull;

// Drives saves, copies, clean-up and locking into failure and compares the folder's contents
// afterwards. injectWriteFaults makes writes fail after a given number of bytes; the setting
// outlives the call, so tests switch it off with -1 and the fixture's destructor does so again.
// names() lists the whole folder, so a stray temporary file shows up as well as a lost one. The
// lock tests cover two holders in one process and, on POSIX systems, a holder in a forked child.
class file_safety : public testing::Sandbox {
 protected:
  // Also runs when a test ends early on a fatal failure or an exception, so an armed fault cannot
  // spill into the next test.
  ~file_safety() override { platform::injectWriteFaults(-1, 0); }

  // Folders are included, and the set makes the comparison independent of the order the system
  // lists entries in.
  std::set<std::string> names() const {
    std::set<std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator(root())) {
      found.insert(testing::utf8(entry.path().filename()));
    }
    return found;
  }
};

struct NameCase {
  std::string_view name;
  bool temporary;
};
// The part between prefix and ending holds letters and digits only. Lengths of 6, 12 and 20 are
// accepted, 5 and 33 are not. The prefix is case-sensitive, and nothing may follow the ending.
constexpr std::array kNames{
    NameCase{.name = ".glutwacht-a1B2c3D4e5F6.tmp", .temporary = true},
    NameCase{.name = ".glutwacht-123456.tmp", .temporary = true},
    NameCase{.name = ".glutwacht-12345678901234567890.tmp", .temporary = true},
    NameCase{.name = ".glutwacht-12345.tmp", .temporary = false},
    NameCase{.name = ".glutwacht-abcdefghijklmnopqrstuvwxyz0123456.tmp", .temporary = false},
    NameCase{.name = ".glutwacht-notes.txt", .temporary = false},
    NameCase{.name = ".glutwacht-abc-def.tmp", .temporary = false},
    NameCase{.name = ".glutwacht-abcdefgh.tmp.bak", .temporary = false},
    NameCase{.name = "glutwacht-abcdefgh.tmp", .temporary = false},
    NameCase{.name = ".Glutwacht-abcdefgh.tmp", .temporary = false},
    NameCase{.name = "Amida.cs.tmp", .temporary = false},
    NameCase{.name = ".glutwacht-.tmp", .temporary = false},
    NameCase{.name = "Glutwacht.lock", .temporary = false},
};

TEST_F(file_safety, temporary_files_are_known_by_their_own_name) {
  for (const NameCase& c : kNames) {
    EXPECT_EQ(platform::isTemporaryFileName(c.name), c.temporary) << c.name;
  }
}

TEST_F(file_safety, leftovers_of_a_killed_run_go_and_a_players_files_stay) {
  for (const NameCase& c : kNames) write(c.name, "bytes");
  // The name fits the pattern, with eight letters and digits in the middle, but it is a folder and
  // has to stay.
  std::filesystem::create_directories(root() / ".glutwacht-folder12.tmp");
  write("Amida.cs", "script");

  // Three is the number of entries in kNames marked temporary; adding another such name changes
  // it.
  EXPECT_EQ(platform::removeLeftoverTemporaryFiles(folder()), 3);
  std::set<std::string> expected{".glutwacht-folder12.tmp", "Amida.cs"};
  for (const NameCase& c : kNames) {
    if (!c.temporary) expected.insert(std::string(c.name));
  }
  EXPECT_EQ(names(), expected);
}

TEST_F(file_safety, a_failed_save_and_the_folder_probe_leave_no_file_behind) {
  write("Amida.cs", "old");
  // Two of the 14 bytes get through, so the save fails with a temporary file already begun.
  platform::injectWriteFaults(2, kDiskFull);
  EXPECT_THROW(platform::writeFileAtomically(path("Amida.cs"), "new and longer"), Error);
  platform::injectWriteFaults(-1, 0);
  EXPECT_EQ(names(), std::set<std::string>{"Amida.cs"}) << "the failed save cleans up itself";
  // The probe for a writable folder makes the same kind of name and removes it.
  EXPECT_EQ(platform::folderWriteProblem(folder()), std::nullopt);
  EXPECT_EQ(names(), std::set<std::string>{"Amida.cs"});
}

// A disk that fills up after so many bytes: the save fails with the stream's
// write error, and the old script is there byte for byte.
TEST_F(file_safety, a_disk_that_fills_up_anywhere_in_a_save_keeps_the_old_file) {
  const std::string before = "old script\r\n";
  const std::string after(5000, 'n');
  // Covers a failure at once, in the middle and at the very end. Room for exactly 5000 bytes still
  // fails a save of 5000, while 5001 below lets it through: the fault strikes once the room is
  // used up.
  for (const std::int64_t room : {std::int64_t{0}, std::int64_t{1}, std::int64_t{4096},
                                  std::int64_t{4999}, std::int64_t{5000}}) {
    write("Amida.cs", before);
    platform::injectWriteFaults(room, kDiskFull);
    try {
      platform::writeFileAtomically(path("Amida.cs"), after);
      ADD_FAILURE() << "no error with room for " << room << " bytes";
    } catch (const Error& error) {
      EXPECT_EQ(std::string(error.what()), "Stream-Schreibfehler") << room;
      // The system's reason travels beside the message instead of inside it, so the two are
      // checked apart.
      EXPECT_EQ(error.systemReason(), platform::systemErrorText(kDiskFull)) << room;
    }
    // Switched off before the checks and before the next round writes the old script again.
    platform::injectWriteFaults(-1, 0);
    EXPECT_EQ(read("Amida.cs"), before) << room;
    EXPECT_EQ(names(), std::set<std::string>{"Amida.cs"}) << room;
  }
  platform::injectWriteFaults(5001, kDiskFull);
  platform::writeFileAtomically(path("Amida.cs"), after);
  EXPECT_EQ(read("Amida.cs"), after) << "a disk with room enough takes the file";
}

#ifndef _WIN32
// Windows copies with CopyFileW, which the injected faults do not reach; the
// full-disk tests on a small file system check it.
TEST_F(file_safety, a_copy_onto_a_full_disk_keeps_nothing_half_written) {
  write("Amida.cs", std::string(3000, 's'));
  // The source has 3000 bytes, so the last value is again the case where the room is used up
  // exactly at the end.
  for (const std::int64_t room : {std::int64_t{0}, std::int64_t{1500}, std::int64_t{3000}}) {
    platform::injectWriteFaults(room, kDiskFull);
    const std::optional<Problem> failure = platform::copyFile(path("Amida.cs"), path("Copy.cs"));
    // copyFile returns its failure instead of raising it. The assertion has to be fatal because
    // the lines below dereference the result.
    ASSERT_TRUE(failure) << room;
    EXPECT_EQ(failure->text, "Stream-Schreibfehler") << room;
    EXPECT_EQ(failure->systemReason, platform::systemErrorText(kDiskFull)) << room;
    EXPECT_EQ(inSentence(*failure),
              "Stream-Schreibfehler (" + platform::systemErrorText(kDiskFull) + ")")
        << room;
    platform::injectWriteFaults(-1, 0);
    EXPECT_EQ(names(), std::set<std::string>{"Amida.cs"}) << room;
  }
}
#endif

TEST_F(file_safety, a_lock_is_had_by_one_holder_at_a_time) {
  const std::string lockFile = path("Glutwacht.lock");
  std::unique_ptr<platform::FileLock> first = platform::lockFile(lockFile, 0ms);
  ASSERT_NE(first, nullptr);

  // The first lock is held by this same process, so a second request must be refused even there.
  // The null pointer means busy after the wait; it is not an error.
  EXPECT_EQ(platform::lockFile(lockFile, 100ms), nullptr) << "busy";

  first.reset();
  // The returned lock is a temporary and is let go at the end of the statement.
  EXPECT_NE(platform::lockFile(lockFile, 0ms), nullptr) << "a lock let go is free again";
  // Letting go leaves the file in place; its presence alone does not mean that the lock is held.
  EXPECT_TRUE(exists("Glutwacht.lock"));
}

TEST_F(file_safety, a_lock_file_that_cannot_be_made_says_why) {
  // A folder takes the lock file's name, so the file cannot be opened as one.
  std::filesystem::create_directories(root() / "Glutwacht.lock");
  const auto reasonOf = [](const std::string& lockFile) {
    try {
      platform::lockFile(lockFile, 0ms);
    } catch (const Error& error) {
      return error.systemReason();
    }
    // Reached when no error was raised, whether the lock was had or busy, so it cannot be mistaken
    // for a system reason.
    return std::string("(locked)");
  };
  EXPECT_NE(reasonOf(path("Glutwacht.lock")), "(locked)");
  EXPECT_FALSE(reasonOf(path("Glutwacht.lock")).empty());
  EXPECT_EQ(reasonOf(path("Missing") + platform::kPathSeparator + "Glutwacht.lock"),
            testing::pathNotFoundReason());
}

#ifndef _WIN32
// The system lets a lock go with the program that held it, a killed one too.
TEST_F(file_safety, a_killed_holder_leaves_no_lock_behind) {
  const std::string lockFile = path("Glutwacht.lock");
  // The pipe carries one byte from the child once it has tried for the lock. Without it the parent
  // might ask first and take the lock itself.
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t holder = ::fork();
  ASSERT_GE(holder, 0);
  if (holder == 0) {
    // Taken after the fork, so the lock belongs to the child alone and the parent holds no share
    // in it.
    const std::unique_ptr<platform::FileLock> held = platform::lockFile(lockFile, 0ms);
    const char taken = held != nullptr ? 'y' : 'n';
    [[maybe_unused]] const ssize_t written = ::write(ready[1], &taken, 1);
    ::pause();
    // Ends the child without running destructors, so it does not go on into the fixture's clean-up
    // or the remaining tests.
    std::_Exit(0);
  }
  char taken = 0;
  // Blocks until the child has reported, so the check for a busy lock below does not depend on
  // timing.
  ASSERT_EQ(::read(ready[0], &taken, 1), 1);
  EXPECT_EQ(taken, 'y');
  EXPECT_EQ(platform::lockFile(lockFile, 50ms), nullptr) << "held by the other process";
  ::kill(holder, SIGKILL);
  ::waitpid(holder, nullptr, 0);
  ::close(ready[0]);
  ::close(ready[1]);
  // waitpid has returned by now, so the child is gone and the system has released its lock; asking
  // right after the kill could still find it held.
  EXPECT_NE(platform::lockFile(lockFile, 0ms), nullptr);
}
#endif

}  // namespace
}  // namespace glutwacht
