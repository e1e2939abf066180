// glutwacht-cli run by a player who may not write a script, the scenario folder, the Data folder or
// the backup store: a plain message, a non-zero exit, and nothing changed. Root may write anything,
// so the program runs as the user "nobody"; without root the tests are skipped.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "CliFixture.h"
#include "platform/FileLock.h"

namespace glutwacht {
namespace {

namespace fs = std::filesystem;
constexpr uid_t kNobody = 65534;

struct Folders {
  fs::perms scenarios;  // of Data/Scenarios
  fs::perms data;       // of Data
  fs::perms store;      // of Data/CSSavePfad, made empty
  fs::perms script;     // of each script
};

struct PermissionCase {
  std::string_view what;
  Folders folders;
  std::string_view says;  // a part of what the program says
};

constexpr fs::perms kOpen = fs::perms::all;
constexpr fs::perms kClosed = fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                              fs::perms::others_read | fs::perms::others_exec;
constexpr fs::perms kReadable =
    fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read;

constexpr std::array kCases{
    PermissionCase{
        .what = "a script of another user",
        .folders = {.scenarios = kOpen, .data = kOpen, .store = kOpen, .script = kReadable},
        .says = "kann nicht erstellt werden. Zugriff verweigert"},
    PermissionCase{
        .what = "a scenario folder that takes no files",
        .folders = {.scenarios = kClosed, .data = kOpen, .store = kOpen, .script = kOpen},
        .says = "können keine Dateien angelegt werden: Zugriff verweigert"},
    PermissionCase{
        .what = "a Data folder that takes no lock file",
        .folders = {.scenarios = kOpen, .data = kClosed, .store = kOpen, .script = kOpen},
        .says = "Glutwacht.lock kann nicht angelegt werden: Zugriff verweigert. Es wurde nichts "
                "geändert."},
    PermissionCase{
        .what = "a backup store of another user",
        .folders = {.scenarios = kOpen, .data = kOpen, .store = kClosed, .script = kOpen},
        .says = "kein Original gesichert: Zugriff verweigert"},
};

class permissions : public testing::CliTest {
 protected:
  void SetUp() override {
    if (::geteuid() != 0) {
      GTEST_SKIP() << "files of another user need root to make; run as root to check them";
    }
    fs::permissions(root(), kClosed);
  }

  // Runs the program in a child process as "nobody"; its status and errors.
  testing::CliResult runAsNobody(const std::vector<std::string>& arguments) {
    int pipe[2];
    EXPECT_EQ(::pipe(pipe), 0);
    const pid_t child = ::fork();
    if (child == 0) {
      ::close(pipe[0]);
      if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) std::_Exit(100);
      const testing::CliResult result = runOnGame(arguments);
      const std::string text = result.err;
      if (::write(pipe[1], text.data(), text.size()) < 0) std::_Exit(101);
      std::_Exit(result.status);
    }
    ::close(pipe[1]);
    testing::CliResult result;
    char buffer[4096];
    for (ssize_t n; (n = ::read(pipe[0], buffer, sizeof buffer)) > 0;) {
      result.err.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(pipe[0]);
    int raw = 0;
    ::waitpid(child, &raw, 0);
    result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return result;
  }
};

TEST_F(permissions, what_the_player_may_not_write_is_named_and_left_alone) {
  const std::string original = testing::joinLines(testing::editableScriptLines());
  for (const PermissionCase& c : kCases) {
    SCOPED_TRACE(std::string(c.what));
    fs::remove_all(root() / "Caesar IV");
    addScenario("Amida", original);
    addScenario("Roma", original);
    fs::create_directories(root() / "Caesar IV/Data/CSSavePfad");
    fs::permissions(root() / "Caesar IV", kClosed);
    fs::permissions(root() / "Caesar IV/Data", c.folders.data);
    fs::permissions(root() / "Caesar IV/Data/Scenarios", c.folders.scenarios);
    fs::permissions(root() / "Caesar IV/Data/CSSavePfad", c.folders.store);
    for (const char* name : {"Amida.cs", "Roma.cs"}) {
      fs::permissions(root() / testing::fromUtf8(scenario(name)), c.folders.script);
    }

    const testing::CliResult applied = runAsNobody({"apply", "--fire", "off", "--all"});
    EXPECT_NE(applied.status, 0);
    EXPECT_NE(applied.err.find(c.says), std::string::npos) << applied.err;
    EXPECT_EQ(read(scenario("Amida.cs")), original);
    EXPECT_EQ(read(scenario("Roma.cs")), original);
    for (const auto& entry : fs::directory_iterator(root() / "Caesar IV/Data/CSSavePfad")) {
      EXPECT_EQ(read(testing::utf8(entry.path().lexically_relative(root()))), original)
          << "a pristine copy that is no original";
    }
  }
}

// Restore under the same permissions: the edited script stays.
TEST_F(permissions, a_script_of_another_user_is_not_restored_through_its_folder) {
  const std::string original = testing::joinLines(testing::editableScriptLines());
  addScenario("Amida", original);
  ASSERT_EQ(runOnGame({"apply", "--fire", "off", "Amida"}).status, 0);
  const std::string edited = read(scenario("Amida.cs"));
  fs::remove(root() / "Caesar IV/Data/Glutwacht.lock");  // root's, which nobody may lock
  fs::permissions(root() / "Caesar IV", kOpen);
  fs::permissions(root() / "Caesar IV/Data", kOpen);
  fs::permissions(root() / "Caesar IV/Data/Scenarios", kOpen);
  fs::permissions(root() / testing::fromUtf8(scenario("Amida.cs")), kReadable);

  const testing::CliResult restored = runAsNobody({"restore", "--yes", "Amida"});
  EXPECT_EQ(restored.status, 1);
  EXPECT_NE(restored.err.find("Die Originaldatei konnte nicht wieder hergestellt werden: Zugriff "
                              "verweigert. Das Skript ist unverändert."),
            std::string::npos)
      << restored.err;
  EXPECT_EQ(read(scenario("Amida.cs")), edited);
}

// One `sudo glutwacht-cli apply` leaves a lock file owned by root, mode 0644; an immutable lock
// file is as closed. Neither shuts the player out, and the lock still keeps two programs apart.
TEST_F(permissions, a_lock_file_the_player_may_not_write_still_locks) {
  const std::string original = testing::joinLines(testing::editableScriptLines());
  addScenario("Amida", original);
  ASSERT_EQ(runOnGame({"apply", "--fire", "off", "Amida"}).status, 0);  // the run as root
  const fs::path lockFile = root() / "Caesar IV/Data/Glutwacht.lock";
  ASSERT_EQ(fs::status(lockFile).permissions() & fs::perms::others_write, fs::perms::none);
  for (const char* folder :
       {"Caesar IV", "Caesar IV/Data", "Caesar IV/Data/Scenarios", "Caesar IV/Data/CSSavePfad"}) {
    fs::permissions(root() / folder, kOpen);
  }
  for (const auto& entry : fs::recursive_directory_iterator(root() / "Caesar IV")) {
    if (entry.is_regular_file() && entry.path() != lockFile)
      fs::permissions(entry.path(), fs::perms::owner_read | fs::perms::owner_write |
                                        fs::perms::group_read | fs::perms::group_write |
                                        fs::perms::others_read | fs::perms::others_write);
  }

  const testing::CliResult applied = runAsNobody({"apply", "--god", "off", "Amida"});
  EXPECT_EQ(applied.status, 0) << applied.err;
  const testing::CliResult restored = runAsNobody({"restore", "--yes", "Amida"});
  EXPECT_EQ(restored.status, 0) << restored.err;
  EXPECT_EQ(read(scenario("Amida.cs")), original);

  {
    // Root's run holds the lock: the player's waits, then says another program works on it.
    const auto held = platform::lockFile(lockFile.string(), std::chrono::milliseconds(0));
    ASSERT_TRUE(held);
    const testing::CliResult busy = runAsNobody({"apply", "--god", "off", "Amida"});
    EXPECT_EQ(busy.status, 4) << busy.err;
    EXPECT_EQ(read(scenario("Amida.cs")), original);
  }

  // Immutable, where the file system and the machine allow it.
  if (std::system(("chattr +i '" + lockFile.string() + "' 2>/dev/null").c_str()) == 0) {
    const testing::CliResult immutable = runAsNobody({"apply", "--god", "off", "Amida"});
    EXPECT_EQ(immutable.status, 0) << immutable.err;
    std::system(("chattr -i '" + lockFile.string() + "'").c_str());
  } else {
    std::fprintf(stderr, "chattr +i is not possible here: the immutable lock file is not tried\n");
  }
}

}  // namespace
}  // namespace glutwacht
