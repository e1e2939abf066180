// A disk that fills up while apply saves a script, while it creates and fills the backup store, and
// while restore puts an original back: the script stays byte for byte, no half-written pristine
// copy is kept or trusted later, and the program says "Stream-Schreibfehler" with status 1.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "CliFixture.h"
#include "platform/FileSystem.h"
#include "support/SystemReasons.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <cerrno>
#endif

#ifdef __linux__
#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>
#endif

namespace glutwacht {
namespace {

namespace fs = std::filesystem;
using testing::CliResult;

using testing::kDiskFull;

#ifndef _WIN32
// What the program says on a full disk: the stream's write error, with the
// system's reason on a line of its own or in brackets.
bool saysDiskFull(const std::string& err) {
  const std::string reason = platform::systemErrorText(kDiskFull);
  return err.find("Stream-Schreibfehler\n" + reason + "\n") != std::string::npos ||
         err.find("Stream-Schreibfehler (" + reason + ")") != std::string::npos;
}
#endif

class full_disk : public testing::CliTest {
 protected:
  full_disk() : script(testing::largeEditableScript(40000)) {
    addScenario("Amida", script);
    addScenario("Roma", script);
  }
  ~full_disk() override { platform::injectWriteFaults(-1, 0); }

  // Runs the program on a disk with room for `room` more bytes.
  CliResult runWithRoom(const std::vector<std::string>& arguments, std::int64_t room) {
    platform::injectWriteFaults(room, kDiskFull);
    CliResult result = runOnGame(arguments);
    platform::injectWriteFaults(-1, 0);
    return result;
  }

  // Every script in the backup store is a whole pristine copy, the record of
  // settings is whole JSON, and no temporary file is left anywhere.
  void expectNoHalfFiles(const std::string& trace) {
    for (const char* folder : {"Caesar IV/Data/Scenarios", "Caesar IV/Data/CSSavePfad"}) {
      if (!fs::exists(root() / folder)) continue;
      for (const auto& entry : fs::directory_iterator(root() / folder)) {
        const std::string name = testing::utf8(entry.path().filename());
        EXPECT_FALSE(name.starts_with(".glutwacht-")) << trace << ": " << name << " left";
        if (!std::string(folder).ends_with("CSSavePfad")) continue;
        if (name == "Glutwacht.json") {
          EXPECT_FALSE(nlohmann::json::parse(read(backup(name)), nullptr, false).is_discarded())
              << trace << ": the record of settings is not whole";
        } else {
          EXPECT_EQ(read(backup(name)), script) << trace << ": " << name << " is no whole copy";
        }
      }
    }
  }

  const std::string script;
  const std::int64_t size = static_cast<std::int64_t>(script.size());
};

TEST_F(full_disk, a_save_that_runs_out_of_space_keeps_the_script) {
  ASSERT_EQ(runOnGame({"apply", "--weather", "off", "Roma"}).status, 0) << "the store is made";
  for (const std::int64_t room : {std::int64_t{0}, std::int64_t{1}, size / 2, size - 1, size}) {
    const std::string trace = "room for " + std::to_string(room) + " bytes";
    const CliResult result = runWithRoom({"apply", "--fire", "off", "Amida"}, room);
    EXPECT_EQ(result.status, 1) << trace;
    EXPECT_EQ(result.err,
              "Amida.cs: Stream-Schreibfehler\n" + platform::systemErrorText(kDiskFull) + "\n")
        << trace;
    EXPECT_EQ(read(scenario("Amida.cs")), script) << trace;
    expectNoHalfFiles(trace);
  }
  const CliResult roomEnough = runOnGame({"apply", "--fire", "off", "Amida"});
  EXPECT_EQ(roomEnough.status, 0) << roomEnough.err;
  EXPECT_NE(read(scenario("Amida.cs")), script);
  EXPECT_EQ(read(backup("Amida.cs")), script);
}

#ifdef _WIN32
// Windows copies with CopyFileW, which the injected faults do not reach.
TEST_F(full_disk, a_store_that_cannot_be_filled_is_never_trusted_later) {
  GTEST_SKIP() << "Windows copies with CopyFileW, which the injected faults do not reach";
}
TEST_F(full_disk, a_restore_that_runs_out_of_space_keeps_the_edited_script) {
  GTEST_SKIP() << "Windows copies with CopyFileW, which the injected faults do not reach";
}
#else
// The space runs out at each step of the store's first filling: inside the
// first copy, between the copies, inside the second, and at the first save.
TEST_F(full_disk, a_store_that_cannot_be_filled_is_never_trusted_later) {
  for (const std::int64_t room :
       {std::int64_t{0}, size / 2, size, size + size / 2, 2 * size, 2 * size + size / 2}) {
    const std::string trace = "room for " + std::to_string(room) + " bytes";
    fs::remove_all(root() / "Caesar IV/Data/CSSavePfad");
    const CliResult result = runWithRoom({"apply", "--fire", "off", "--all"}, room);
    EXPECT_EQ(result.status, 1) << trace;
    EXPECT_TRUE(saysDiskFull(result.err)) << trace << ": " << result.err;
    EXPECT_EQ(read(scenario("Amida.cs")), script) << trace;
    EXPECT_EQ(read(scenario("Roma.cs")), script) << trace;
    expectNoHalfFiles(trace);

    // The next run with room enough completes the store from the scripts,
    // which are still the originals, and edits them.
    const CliResult next = runOnGame({"apply", "--fire", "off", "--all"});
    EXPECT_EQ(next.status, 0) << trace << ": " << next.err;
    EXPECT_EQ(read(backup("Amida.cs")), script) << trace;
    EXPECT_EQ(read(backup("Roma.cs")), script) << trace;
    write(scenario("Amida.cs"), script);
    write(scenario("Roma.cs"), script);
  }
}

TEST_F(full_disk, a_restore_that_runs_out_of_space_keeps_the_edited_script) {
  ASSERT_EQ(runOnGame({"apply", "--god", "off", "Amida"}).status, 0);
  const std::string edited = read(scenario("Amida.cs"));
  for (const std::int64_t room : {std::int64_t{0}, std::int64_t{1}, size / 2, size - 1}) {
    const std::string trace = "room for " + std::to_string(room) + " bytes";
    const CliResult result = runWithRoom({"restore", "--yes", "Amida"}, room);
    EXPECT_EQ(result.status, 1) << trace;
    EXPECT_EQ(result.err,
              "Amida.cs: Die Originaldatei konnte nicht wieder hergestellt werden: "
              "Stream-Schreibfehler (" +
                  platform::systemErrorText(kDiskFull) + "). Das Skript ist unverändert.\n")
        << trace;
    EXPECT_EQ(read(scenario("Amida.cs")), edited) << trace;
    expectNoHalfFiles(trace);
  }
  EXPECT_EQ(runOnGame({"restore", "--yes", "Amida"}).status, 0);
  EXPECT_EQ(read(scenario("Amida.cs")), script);
}
#endif

#ifdef __linux__
// The same on a real small file system: a tmpfs of 1 MiB mounted over the
// game folder and filled up to `room` bytes. Needs root and a system that
// lets it mount.
class small_disk : public full_disk {
 protected:
  void SetUp() override {
    if (::geteuid() != 0) GTEST_SKIP() << "mounting a small file system needs root";
    const std::string game = path("Caesar IV");
    if (::mount("glutwacht-test", game.c_str(), "tmpfs", 0, "size=1m,mode=0755") != 0) {
      GTEST_SKIP() << "this system lets no tmpfs be mounted here: "
                   << platform::systemErrorText(errno);
    }
    m_mounted = game;
    addScenario("Amida", script);
    addScenario("Roma", script);
  }
  ~small_disk() override {
    if (!m_mounted.empty()) ::umount2(m_mounted.c_str(), MNT_DETACH);
  }

  // Fills the file system with a file of its own and then frees `room` bytes.
  void leaveRoom(std::int64_t room) {
    const std::string filler = path("Caesar IV/Füllung");
    const int fd = ::open(filler.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    const std::string block(4096, 'f');
    off_t written = 0;
    while (true) {
      const ssize_t n = ::write(fd, block.data(), block.size());
      if (n <= 0) break;
      written += n;
    }
    ASSERT_EQ(errno, ENOSPC);
    ASSERT_EQ(::ftruncate(fd, written > room ? written - room : 0), 0);
    ::close(fd);
  }
  void freeAll() { fs::remove(root() / "Caesar IV" / testing::fromUtf8("Füllung")); }

  std::string m_mounted;
};

TEST_F(small_disk, save_store_and_restore_on_a_full_file_system_lose_nothing) {
  const std::int64_t room = 8192;  // less than a script: tmpfs counts whole pages
  leaveRoom(room);
  const CliResult creation = runOnGame({"apply", "--fire", "off", "--all"});
  EXPECT_EQ(creation.status, 1);
  EXPECT_TRUE(saysDiskFull(creation.err)) << creation.err;
  EXPECT_EQ(read(scenario("Amida.cs")), script);
  EXPECT_EQ(read(scenario("Roma.cs")), script);
  expectNoHalfFiles("store creation");

  freeAll();
  ASSERT_EQ(runOnGame({"apply", "--weather", "off", "Roma"}).status, 0) << "the store is made";
  EXPECT_EQ(read(backup("Amida.cs")), script);
  leaveRoom(room);
  const CliResult save = runOnGame({"apply", "--fire", "off", "Amida"});
  EXPECT_EQ(save.status, 1);
  EXPECT_EQ(save.err,
            "Amida.cs: Stream-Schreibfehler\n" + platform::systemErrorText(ENOSPC) + "\n");
  EXPECT_EQ(read(scenario("Amida.cs")), script);
  expectNoHalfFiles("save");

  const std::string edited = read(scenario("Roma.cs"));
  const CliResult restore = runOnGame({"restore", "--yes", "Roma"});
  EXPECT_EQ(restore.status, 1);
  EXPECT_TRUE(saysDiskFull(restore.err)) << restore.err;
  EXPECT_EQ(read(scenario("Roma.cs")), edited);
  expectNoHalfFiles("restore");
}
#endif

}  // namespace
}  // namespace glutwacht
