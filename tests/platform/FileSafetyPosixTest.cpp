// On POSIX systems: pipes and devices named like game files are never waited on, symbolic links
// are never followed into files outside, and copies are open to no more users than their source.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "platform/Error.h"
#include "platform/FileSystem.h"
#include "support/Sandbox.h"
#include "support/SystemReasons.h"

namespace glutwacht {
namespace {

namespace fs = std::filesystem;

// Creates pipes, symbolic links and files with set permission bits, then checks how the platform
// calls treat them. Calls that could block on a pipe run in a child process through
// expectReturnsWithoutWaiting, and raisedText turns a raised Error into text that the child can
// compare. The permission cases run from one table under a umask that is put back after each
// round. The two texts here are the reasons expected for a pipe and for a link.
constexpr std::string_view kNotAFile =
    "Das ist keine gewöhnliche Datei, sondern eine Pipe, ein Socket oder ein Gerät";
constexpr std::string_view kLink =
    "Die Datei ist eine symbolische Verknüpfung, der Glutwacht nicht folgt";

class file_safety_posix : public testing::Sandbox {
 protected:
  void makePipe(std::string_view name) const {
    ASSERT_EQ(::mkfifo(path(name).c_str(), 0644), 0) << name;
  }
  mode_t modeOf(std::string_view name) const {
    // lstat reports on a link itself instead of its target. The mask 07777 drops the file type and
    // keeps the permission, set-id and sticky bits.
    struct stat info {};
    ::lstat(path(name).c_str(), &info);
    return info.st_mode & 07777;
  }
  void setMode(std::string_view name, mode_t mode) const {
    ASSERT_EQ(::chmod(path(name).c_str(), mode), 0) << name;
  }
};

// Runs `check` in a child process that an alarm ends after five seconds, so
// that a call that waits on a pipe fails the test instead of hanging the run.
void expectReturnsWithoutWaiting(const std::function<bool()>& check) {
  // The alarm ends the child by a signal, which is not an exit with code 0, and a false check
  // exits with 1, so both fail here. Files the child makes stay on disk, but changes to variables
  // are lost with it, so each check must judge its result inside the child.
  EXPECT_EXIT(
      {
        ::alarm(5);
        std::_Exit(check() ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

std::string raisedText(const std::function<void()>& step) {
  try {
    step();
  } catch (const Error& error) {
    return error.what();
  }
  // Stands for a step that raised nothing, so a missing error fails the comparison with the
  // expected text.
  return "(nichts)";
}

TEST_F(file_safety_posix, a_pipe_named_like_a_game_file_is_refused_at_once) {
  makePipe("Amida.cs");
  makePipe("Amida_Color.dds");
  write("Roma.cs", "script");

  // The pipe is still listed, but marked as a device; the plain script beside it must not carry
  // that bit.
  for (const platform::DirectoryEntry& entry : platform::findEntries(folder(), ".cs")) {
    EXPECT_EQ((entry.attributes & platform::attribute::kDevice) != 0, entry.name == "Amida.cs")
        << entry.name;
  }
  EXPECT_FALSE(platform::fileExists(path("Amida_Color.dds")));
  EXPECT_EQ(platform::setNormalAttributes(path("Amida.cs")),
            testing::saidBySystem(std::string(kNotAFile)));

  const std::string openError = "Datei " + path("Amida.cs") + " kann nicht geöffnet werden. ";
  expectReturnsWithoutWaiting([&] {
    return raisedText([&] { platform::readWholeFile(path("Amida.cs")); }) ==
           openError + std::string(kNotAFile);
  });
  expectReturnsWithoutWaiting([&] {
    // Only the end is compared, which leaves the wording in front of the reason open for this
    // call.
    return raisedText([&] { platform::InputFile picture(path("Amida_Color.dds")); })
        .ends_with(kNotAFile);
  });
  expectReturnsWithoutWaiting([&] {
    // The second half makes sure the refusal came before a destination file was created.
    return platform::copyFile(path("Amida.cs"), path("Copy.cs")) ==
               testing::saidBySystem(std::string(kNotAFile)) &&
           !exists("Copy.cs");
  });
  // Nor is a pipe replaced as if it were a file.
  expectReturnsWithoutWaiting([&] {
    // The source is a plain file this time, so the refusal has to come from looking at the
    // destination. The pipe must still be a pipe afterwards.
    return platform::copyFile(path("Roma.cs"), path("Amida.cs")) ==
               testing::saidBySystem(std::string(kNotAFile)) &&
           fs::is_fifo(root() / "Amida.cs");
  });
}

TEST_F(file_safety_posix, a_link_is_never_written_through_nor_its_file_opened_up) {
  write("Elsewhere/private.txt", "geheim");
  // Mode 0400 makes a change through the link visible: a chmod that followed it would alter these
  // bits, and the check of 0400 below would fail.
  setMode("Elsewhere/private.txt", 0400);
  fs::create_symlink(root() / "Elsewhere/private.txt", root() / "Amida.cs");
  write("Roma.cs", "script");

  EXPECT_EQ(platform::setNormalAttributes(path("Amida.cs")),
            testing::saidBySystem(std::string(kLink)));
  EXPECT_EQ(platform::copyFile(path("Roma.cs"), path("Amida.cs")),
            testing::saidBySystem(std::string(kLink)));
  EXPECT_EQ(platform::copyFile(path("Amida.cs"), path("Copy.cs")),
            testing::saidBySystem(std::string(kLink)))
      << "a link is no script to keep a copy of";
  // The refusals alone do not prove that nothing happened, so the target's bytes and mode, the
  // link itself and the absent copy are checked too.
  EXPECT_EQ(read("Elsewhere/private.txt"), "geheim");
  EXPECT_EQ(modeOf("Elsewhere/private.txt"), 0400u);
  EXPECT_TRUE(fs::is_symlink(root() / "Amida.cs"));
  EXPECT_FALSE(exists("Copy.cs"));
}

TEST_F(file_safety_posix, tells_where_a_link_leads_out_of_a_folder) {
  write("Game/Data/Scenarios/Amida.cs", "script");
  write("Elsewhere/Scenarios/Roma.cs", "script");
  // One link leads out of the game folder and one stays inside it, so being a link is not enough
  // to count as outside.
  fs::create_symlink(root() / "Elsewhere/Scenarios", root() / "Game/Data/Linked");
  fs::create_symlink(root() / "Game/Data/Scenarios/Amida.cs", root() / "Game/Data/Inside.cs");
  const std::string game = path("Game") + "/";

  // No value means the path stays inside; otherwise the result is the resolved path.
  EXPECT_EQ(platform::realPathOutside(path("Game/Data/Scenarios/Amida.cs"), game), std::nullopt);
  EXPECT_EQ(platform::realPathOutside(path("Game/Data/Inside.cs"), game), std::nullopt);
  // The expectation is resolved with canonical as well, since the sandbox may itself lie below a
  // linked folder.
  EXPECT_EQ(platform::realPathOutside(path("Game/Data/Linked/Roma.cs"), game),
            fs::canonical(root() / "Elsewhere/Scenarios/Roma.cs").string());
  // Zama.cs does not exist, and a missing file below the folder is not reported as outside.
  EXPECT_EQ(platform::realPathOutside(path("Game/Data/Scenarios/Zama.cs"), game), std::nullopt);
  EXPECT_TRUE(platform::isSymbolicLink(path("Game/Data/Inside.cs")));
  EXPECT_FALSE(platform::isSymbolicLink(path("Game/Data/Scenarios/Amida.cs")));
  // A folder whose name the game folder's begins with is not inside it.
  write("Game2/Roma.cs", "script");
  // The folder is passed without a closing slash on purpose: as plain text, "Game2/Roma.cs" begins
  // with "Game", so a bare prefix comparison would take it for inside.
  EXPECT_NE(platform::realPathOutside(path("Game2/Roma.cs"), path("Game")), std::nullopt);
}

// Restores the umask the test found.
class Umask {
 public:
  // umask sets the new mask and returns the old one, so a single call both changes and saves it.
  explicit Umask(mode_t mask) : m_previous(::umask(mask)) {}
  ~Umask() { ::umask(m_previous); }
  // A copy would put the saved mask back a second time, at the end of its own lifetime.
  Umask(const Umask&) = delete;
  Umask& operator=(const Umask&) = delete;

 private:
  mode_t m_previous;
};

// One round of the permissions test. Zero in source or existing means that no such file takes
// part, so neither can stand for a real mode of 0.
struct ModeCase {
  const char* what;
  mode_t umask;
  mode_t source;    // 0: a file written, not copied
  mode_t existing;  // 0: no file there before
  mode_t expected;
};
// A new file starts from 0666 less the umask: 0666 & ~027 = 0640. A copy over an existing file
// keeps the bits both have: 0600 & 0664 = 0600, and 0666 & 0640 = 0640. A file saved in place
// keeps 0640 as it was.
constexpr std::array kModeCases{
    ModeCase{.what = "a new file honours the umask",
             .umask = 027,
             .source = 0,
             .existing = 0,
             .expected = 0640},
    ModeCase{.what = "a new file for a strict umask",
             .umask = 077,
             .source = 0,
             .existing = 0,
             .expected = 0600},
    ModeCase{.what = "a copy of a private file stays private",
             .umask = 022,
             .source = 0600,
             .existing = 0,
             .expected = 0600},
    ModeCase{.what = "a copy honours the umask too",
             .umask = 077,
             .source = 0644,
             .existing = 0,
             .expected = 0600},
    ModeCase{.what = "a replaced file keeps its permissions",
             .umask = 022,
             .source = 0,
             .existing = 0640,
             .expected = 0640},
    ModeCase{.what = "a copy over a file opens it to nobody its source is closed to",
             .umask = 022,
             .source = 0600,
             .existing = 0664,
             .expected = 0600},
    ModeCase{.what = "a copy over a file widens nothing",
             .umask = 022,
             .source = 0666,
             .existing = 0640,
             .expected = 0640},
};

TEST_F(file_safety_posix, copies_and_saved_files_are_never_open_to_more_users) {
  for (const ModeCase& c : kModeCases) {
    // Removes the result of the round before, as a leftover target would turn a case for a new
    // file into a replacement.
    fs::remove(root() / "Target.cs");
    if (c.existing != 0) {
      write("Target.cs", "old");
      // chmod ignores the umask, so the file has exactly the mode in the table.
      setMode("Target.cs", c.existing);
    }
    // Set after the old target is prepared and put back at the end of each round, so one case's
    // mask does not reach the next.
    const Umask mask(c.umask);
    if (c.source == 0) {
      platform::writeFileAtomically(path("Target.cs"), "new");
    } else {
      write("Source.cs", "new");
      // Source.cs may remain from an earlier case with other bits, so its mode is set each time
      // after writing.
      setMode("Source.cs", c.source);
      EXPECT_EQ(platform::copyFile(path("Source.cs"), path("Target.cs")), std::nullopt) << c.what;
    }
    EXPECT_EQ(read("Target.cs"), "new") << c.what;
    EXPECT_EQ(modeOf("Target.cs"), c.expected) << c.what << std::oct << ": " << modeOf("Target.cs");
  }
}

}  // namespace
}  // namespace glutwacht
