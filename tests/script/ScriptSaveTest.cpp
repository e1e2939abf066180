// Saving a script: replaced in one step, and left byte for byte as it was when the save fails.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "platform/Error.h"
#include "platform/FileSystem.h"
#include "script/ScriptLineBuffer.h"
#include "support/Sandbox.h"
#include "support/SystemReasons.h"

#ifndef _WIN32
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#endif
#ifdef __linux__
#include <sys/mount.h>
#endif

namespace glutwacht {
namespace {

using namespace std::string_view_literals;

class script_save : public testing::Sandbox {
 protected:
  std::set<std::string> namesIn(const std::filesystem::path& folder) const {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
      names.insert(testing::utf8(entry.path().filename()));
    }
    return names;
  }

  // Saves and expects `error`; the buffer, the script and the folder must stay as they were.
  void expectFailedSave(const ScriptLineBuffer& buffer, std::string_view name,
                        const std::string& error) const {
    const std::filesystem::path script = root() / testing::fromUtf8(name);
    const std::string before = read(name);
    const std::set<std::string> namesBefore = namesIn(script.parent_path());
    const std::u16string text = buffer.Text();
    try {
      buffer.SaveToFile(path(name));
      ADD_FAILURE() << "no error raised";
    } catch (const Error& raised) {
      EXPECT_EQ(std::string(raised.what()), error);
    }
    EXPECT_EQ(read(name), before);
    EXPECT_EQ(namesIn(script.parent_path()), namesBefore);
    EXPECT_EQ(buffer.Text(), text);
  }

  std::string createError(std::string_view name, std::string_view reason) const {
    return "Datei \"" + path(name) + "\" kann nicht erstellt werden. " + std::string(reason);
  }

  static ScriptLineBuffer edited() {
    ScriptLineBuffer buffer;
    buffer.LoadFromBytes(
        "\xEF\xBB\xBF"
        "class Amida\n{\n}\n");
    buffer.Insert(1, u"\tprivate Toolset Tools;");
    return buffer;
  }
};

TEST_F(script_save, replaces_the_script_in_its_encoding_and_leaves_nothing_else) {
  write("Amida.cs",
        "\xFF\xFE"
        "A\0\n\0"sv);
  ScriptLineBuffer buffer;
  buffer.LoadFromFile(path("Amida.cs"));
  buffer.Insert(1, u"\u00E4");
  buffer.SaveToFile(path("Amida.cs"));
  EXPECT_EQ(read("Amida.cs"),
            "\xFF\xFE"
            "A\0\r\0\n\0\xE4\0\r\0\n\0"sv);
  EXPECT_EQ(namesIn(root()), std::set<std::string>{"Amida.cs"});
}

// The text knows which file it is: the one read, until the text changes; the
// one written, after a save; another file of the same name is not it.
TEST_F(script_save, the_text_knows_the_file_it_was_read_from_or_saved_to) {
  write("Amida.cs", "class Amida\r\n{\r\n}\r\n");
  ScriptLineBuffer buffer;
  buffer.LoadFromFile(path("Amida.cs"));
  ASSERT_TRUE(buffer.FileVersion().has_value());
  EXPECT_EQ(buffer.FileVersion(), platform::fileVersion(path("Amida.cs")));

  buffer.Insert(1, u"\tprivate Toolset Tools;");
  EXPECT_FALSE(buffer.FileVersion().has_value()) << "the text is no longer the file's";

  buffer.SaveToFile(path("Amida.cs"));
  EXPECT_EQ(buffer.FileVersion(), platform::fileVersion(path("Amida.cs")));

  const std::optional<platform::FileVersion> saved = buffer.FileVersion();
  ScriptLineBuffer other;
  other.LoadFromBytes(read("Amida.cs"));
  other.SaveToFile(path("Amida.cs"));
  EXPECT_NE(saved, platform::fileVersion(path("Amida.cs"))) << "replaced by another file";
}

TEST_F(script_save, read_only_script_is_not_replaced) {
  write("Amida.cs", "old");
  std::filesystem::permissions(
      root() / "Amida.cs", std::filesystem::perms::owner_read | std::filesystem::perms::group_read);
  expectFailedSave(edited(), "Amida.cs", createError("Amida.cs", testing::accessDeniedReason()));
}

TEST_F(script_save, missing_folder_raises_the_create_error) {
  const ScriptLineBuffer buffer = edited();
  try {
    buffer.SaveToFile(path("Missing/Amida.cs"));
    FAIL() << "no error raised";
  } catch (const Error& error) {
    EXPECT_EQ(std::string(error.what()),
              createError("Missing/Amida.cs", testing::pathNotFoundReason()));
  }
  EXPECT_EQ(namesIn(root()), std::set<std::string>{});
}

#ifndef _WIN32

// A link in the scenario folder may name any file of the player's, outside the
// game too: it is never written through, nor replaced.
TEST_F(script_save, refuses_a_link_and_leaves_the_file_it_names) {
  write("Elsewhere/.bashrc", "old");
  std::filesystem::create_symlink(root() / "Elsewhere" / ".bashrc", root() / "Amida.cs");
  expectFailedSave(edited(), "Amida.cs",
                   createError("Amida.cs",
                               "Die Datei ist eine symbolische Verknüpfung, der Glutwacht nicht "
                               "folgt"));
  EXPECT_TRUE(std::filesystem::is_symlink(root() / "Amida.cs"));
  EXPECT_EQ(read("Elsewhere/.bashrc"), "old");
}

TEST_F(script_save, keeps_the_owner_of_the_script) {
  if (::geteuid() != 0) GTEST_SKIP() << "giving a file to another user needs root";
  const std::string script = write("Amida.cs", "old");
  ASSERT_EQ(::chown(script.c_str(), 4321, 4322), 0);
  edited().SaveToFile(script);
  struct stat info {};
  ASSERT_EQ(::stat(script.c_str(), &info), 0);
  EXPECT_EQ(info.st_uid, 4321u);
  EXPECT_EQ(info.st_gid, 4322u);
}

// Lowers the process's file-size limit and ignores the signal that would end
// the process at the limit, so that a write fails with EFBIG; both are restored.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    m_previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    ::getrlimit(RLIMIT_FSIZE, &m_previous);
    rlimit lowered = m_previous;
    lowered.rlim_cur = bytes;
    m_active = ::setrlimit(RLIMIT_FSIZE, &lowered) == 0;
  }
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &m_previous);
    std::signal(SIGXFSZ, m_previousHandler);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;
  bool active() const { return m_active; }

 private:
  rlimit m_previous{};
  void (*m_previousHandler)(int) = nullptr;
  bool m_active = false;
};

TEST_F(script_save, write_beyond_the_file_size_limit_keeps_the_old_script) {
  write("Amida.cs", "old script");
  ScriptLineBuffer buffer = edited();
  buffer.Insert(0, std::u16string(8192, u'x'));
  const FileSizeLimit limit(4096);
  if (!limit.active()) GTEST_SKIP() << "the file-size limit cannot be lowered here";
  expectFailedSave(buffer, "Amida.cs", "Stream-Schreibfehler");
}

TEST_F(script_save, folder_that_refuses_new_files_keeps_the_old_script) {
  if (::geteuid() == 0) GTEST_SKIP() << "root ignores folder permissions; see the mount tests";
  write("Scenarios/Amida.cs", "old");
  std::filesystem::permissions(root() / "Scenarios", std::filesystem::perms::owner_read |
                                                         std::filesystem::perms::owner_exec);
  expectFailedSave(edited(), "Scenarios/Amida.cs",
                   createError("Scenarios/Amida.cs", testing::accessDeniedReason()));
}

#endif

#ifdef __linux__

// A small tmpfs mounted on a folder of the sandbox for the length of a test.
class SmallDisk {
 public:
  explicit SmallDisk(const std::filesystem::path& folder) : m_folder(folder) {
    std::filesystem::create_directories(folder);
    m_mounted = ::mount("glutwacht-test", folder.c_str(), "tmpfs", MS_NOSUID | MS_NODEV,
                        "size=256k,mode=0755") == 0;
    if (!m_mounted) m_failure = std::strerror(errno);
  }
  ~SmallDisk() {
    if (m_mounted) ::umount2(m_folder.c_str(), MNT_DETACH);
  }
  SmallDisk(const SmallDisk&) = delete;
  SmallDisk& operator=(const SmallDisk&) = delete;

  bool mounted() const { return m_mounted; }
  const std::string& failure() const { return m_failure; }

  // Writes a file until the disk has no room left.
  bool fill() const {
    const int fd = ::open((m_folder / "filler").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    const std::string chunk(512, 'f');
    ssize_t written = 0;
    do {
      written = ::write(fd, chunk.data(), chunk.size());
    } while (written > 0);
    const bool full = errno == ENOSPC;
    ::close(fd);
    return full;
  }
  bool makeReadOnly() const {
    return ::mount(nullptr, m_folder.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
  }

 private:
  std::filesystem::path m_folder;
  bool m_mounted = false;
  std::string m_failure;
};

constexpr std::string_view kNeedsRoot = "mounting a small disk needs root (CAP_SYS_ADMIN)";

TEST_F(script_save, full_disk_keeps_the_old_script_and_leaves_no_temporary_file) {
  if (::geteuid() != 0) GTEST_SKIP() << kNeedsRoot;
  const SmallDisk disk(root() / "Scenarios");
  if (!disk.mounted()) GTEST_SKIP() << kNeedsRoot << "; mount failed: " << disk.failure();
  write("Scenarios/Amida.cs", "old script\r\n");
  ASSERT_TRUE(disk.fill());
  ScriptLineBuffer buffer = edited();
  buffer.Insert(0, std::u16string(64 * 1024, u'x'));
  expectFailedSave(buffer, "Scenarios/Amida.cs", "Stream-Schreibfehler");
}

TEST_F(script_save, read_only_disk_raises_the_create_error) {
  if (::geteuid() != 0) GTEST_SKIP() << kNeedsRoot;
  const SmallDisk disk(root() / "Scenarios");
  if (!disk.mounted()) GTEST_SKIP() << kNeedsRoot << "; mount failed: " << disk.failure();
  write("Scenarios/Amida.cs", "old script\r\n");
  ASSERT_TRUE(disk.makeReadOnly());
  expectFailedSave(edited(), "Scenarios/Amida.cs",
                   createError("Scenarios/Amida.cs", "Das Medium ist schreibgeschützt"));
}

#endif

}  // namespace
}  // namespace glutwacht
