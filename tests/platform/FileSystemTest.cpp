// The file-system layer: enumeration, copies, reads and one-step replacement.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "platform/Error.h"
#include "platform/FileSystem.h"
#include "support/Sandbox.h"
#include "support/SystemReasons.h"

namespace glutwacht {
namespace {

using platform::DirectoryEntry;
namespace attribute = platform::attribute;

// Exercises the file calls on small files in the sandbox and checks both the answer and what is
// left on disk. Failures come back in two ways: copies and folder creation return an optional
// Problem, while reads and atomic writes raise Error. Several tests count the folder's entries at
// the end, since a forgotten temporary file would otherwise go unnoticed.
class file_system : public testing::Sandbox {};

TEST_F(file_system, lists_matching_entries_sorted_ignoring_case) {
  write("b.cs", "");
  write("A.cs", "");
  write("c.CS", "");
  write("notes.txt", "");
  write("d.cs.bak", "");
  std::filesystem::create_directories(root() / "Folder.cs");

  std::vector<std::string> names;
  for (const DirectoryEntry& entry : platform::findEntries(folder(), ".cs"))
    names.push_back(entry.name);
  // Sorting by byte value would put Folder.cs before b.cs. The ending matches in either case but
  // only at the end of the name, so d.cs.bak is left out, and a folder with a fitting name is
  // listed too.
  EXPECT_EQ(names, (std::vector<std::string>{"A.cs", "b.cs", "c.CS", "Folder.cs"}));
}

TEST_F(file_system, reports_a_directory_as_exactly_the_directory_attribute) {
  write("Plain.cs", "");
  std::filesystem::create_directories(root() / "Dir.cs");
  for (const DirectoryEntry& entry : platform::findEntries(folder(), ".cs")) {
    if (entry.name == "Dir.cs") {
      // Compared for equality, not as a bit test: a folder entry must carry no other attribute
      // beside this one.
      EXPECT_EQ(entry.attributes, attribute::kDirectory);
    } else {
      EXPECT_NE(entry.attributes, attribute::kDirectory);
    }
  }
}

TEST_F(file_system, finds_nothing_in_a_missing_folder) {
  EXPECT_TRUE(platform::findEntries(path("missing") + platform::kPathSeparator, ".cs").empty());
}

TEST_F(file_system, copy_replaces_the_destination) {
  write("from.cs", "new");
  // The old content is longer than the new, so a copy that overwrites without truncating would
  // leave a tail behind.
  write("to.cs", "old and longer");
  EXPECT_EQ(platform::copyFile(path("from.cs"), path("to.cs")), std::nullopt);
  EXPECT_EQ(read("to.cs"), "new");
}

TEST_F(file_system, copy_of_a_missing_file_or_a_directory_fails_with_the_reason) {
  write("to.cs", "kept");
  std::filesystem::create_directories(root() / "dir.cs");
  EXPECT_EQ(platform::copyFile(path("missing.cs"), path("to.cs")),
            testing::saidBySystem(testing::fileNotFoundReason()));
  EXPECT_NE(platform::copyFile(path("dir.cs"), path("to.cs")), std::nullopt);
  // Neither failed copy may have emptied or removed the destination.
  EXPECT_EQ(read("to.cs"), "kept");
}

TEST_F(file_system, copy_into_a_missing_folder_fails_with_the_reason) {
  write("from.cs", "pristine");
  EXPECT_EQ(platform::copyFile(path("from.cs"), path("missing/to.cs")),
            testing::saidBySystem(testing::pathNotFoundReason()));
}

TEST_F(file_system, creating_a_folder_where_a_file_stands_fails_with_the_reason) {
  write("CSSavePfad", "a file in the way");
  EXPECT_NE(platform::createDirectories(path("CSSavePfad")), std::nullopt);
  EXPECT_EQ(platform::createDirectories(path("new/deeper")), std::nullopt);
  // An existing folder counts as success, so callers can ask for it again without checking first.
  EXPECT_EQ(platform::createDirectories(path("new/deeper")), std::nullopt) << "already there";
  EXPECT_TRUE(platform::directoryExists(path("new/deeper")));
}

TEST_F(file_system, tells_files_from_folders) {
  write("file.cs", "");
  std::filesystem::create_directories(root() / "dir.cs");
  EXPECT_TRUE(platform::fileExists(path("file.cs")));
  EXPECT_FALSE(platform::fileExists(path("dir.cs")));
  EXPECT_TRUE(platform::directoryExists(path("dir.cs")));
  EXPECT_FALSE(platform::directoryExists(path("file.cs")));
  EXPECT_FALSE(platform::fileExists(path("missing")));
}

TEST_F(file_system, read_error_names_the_file) {
  try {
    platform::readWholeFile(path("missing.cs"));
    FAIL() << "no error raised";
  } catch (const Error& error) {
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // The system's reason after it is left open.
    EXPECT_EQ(std::string(error.what())
                  .rfind("Datei " + path("missing.cs") + " kann nicht geöffnet werden. ", 0),
              0u)
        << error.what();
  }
}

TEST_F(file_system, input_file_reads_exactly_or_raises_a_read_error) {
  write("map.dds", "0123456789");
  platform::InputFile file(path("map.dds"));
  EXPECT_EQ(file.size(), 10u);
  std::array<std::uint8_t, 4> part{};
  // The first argument is the offset and the array's size is the length: bytes 6 to 9 are the last
  // four of ten.
  file.readExactly(6, part);
  EXPECT_EQ(std::string(part.begin(), part.end()), "6789");
  std::array<std::uint8_t, 5> tooMuch{};
  // Five bytes from offset 6 would need byte 10, past the end, so a short read is an error and not
  // a partial result.
  EXPECT_THROW(file.readExactly(6, tooMuch), Error);
}

TEST_F(file_system, atomic_write_keeps_permissions_and_leaves_no_temporary_file) {
  write("script.cs", "old");
  // Owner read and write plus group read, 0640 in octal. A file newly made with default
  // permissions would often differ, which shows that the old bits were carried over.
  std::filesystem::permissions(root() / "script.cs", std::filesystem::perms::owner_read |
                                                         std::filesystem::perms::owner_write |
                                                         std::filesystem::perms::group_read);
  platform::writeFileAtomically(path("script.cs"), "new");
  EXPECT_EQ(read("script.cs"), "new");
#ifndef _WIN32
  // Windows has no such permission bits; its own test covers the attributes kept.
  const auto perms = std::filesystem::status(root() / "script.cs").permissions();
  EXPECT_EQ(perms & std::filesystem::perms::all, std::filesystem::perms::owner_read |
                                                     std::filesystem::perms::owner_write |
                                                     std::filesystem::perms::group_read);
#endif
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(root()), {}), 1);
}

TEST_F(file_system, atomic_write_refuses_a_read_only_file) {
  write("script.cs", "old");
  // On POSIX systems replacing a file by rename needs write permission on the folder, not on the
  // file, so the rename alone would not bring about this refusal.
  std::filesystem::permissions(root() / "script.cs", std::filesystem::perms::owner_read);
  try {
    platform::writeFileAtomically(path("script.cs"), "new");
    FAIL() << "no error raised";
  } catch (const Error& error) {
    EXPECT_EQ(std::string(error.what()), "Datei \"" + path("script.cs") +
                                             "\" kann nicht erstellt werden. " +
                                             testing::accessDeniedReason());
  }
  EXPECT_EQ(read("script.cs"), "old");
  // The refusal must not leave a temporary file beside the script.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(root()), {}), 1);
}

TEST_F(file_system, atomic_write_into_a_missing_folder_raises_the_create_error) {
  EXPECT_THROW(platform::writeFileAtomically(path("missing/script.cs"), "new"), Error);
}

TEST_F(file_system, copies_made_together_go_on_past_a_failure_and_report_each_in_order) {
  write("a.cs", "alpha");
  // A large file after the failing one shows that the later copy is still carried out in full.
  write("c.cs", std::string(300'000, 'c'));
  std::filesystem::create_directories(root() / "store");
  write("store/a.cs", "old");

  const std::vector<std::optional<Problem>> failures = platform::copyFiles({
      {path("a.cs"), path("store/a.cs")},
      {path("missing.cs"), path("store/missing.cs")},
      {path("c.cs"), path("store/c.cs")},
  });

  // One result per pair, at the pair's index, with no value for success. The size is asserted
  // first because the elements are indexed next.
  ASSERT_EQ(failures.size(), 3u);
  EXPECT_EQ(failures[0], std::nullopt);
  EXPECT_EQ(failures[1], testing::saidBySystem(testing::fileNotFoundReason()));
  EXPECT_EQ(failures[2], std::nullopt);
  EXPECT_EQ(read("store/a.cs"), "alpha");
  EXPECT_EQ(read("store/c.cs"), std::string(300'000, 'c'));
  EXPECT_FALSE(exists("store/missing.cs"));
  // Only the two finished copies are there: no empty file for the failed pair and no temporary
  // one.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(root() / "store"), {}), 2);
}

TEST_F(file_system, writer_replaces_the_file_only_when_committed) {
  write("script.cs", "old");
  {
    platform::AtomicFileWriter file(path("script.cs"));
    file.write("new ");
    // Read while the writer is still open: the bytes written so far must not show under the final
    // name.
    EXPECT_EQ(read("script.cs"), "old");
  }
  EXPECT_EQ(read("script.cs"), "old");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(root()), {}), 1)
      << "the temporary file of a writer not committed is gone";

  // This writer is still alive during the checks below, so the new content has to be in place when
  // commit returns, not when the destructor runs.
  platform::AtomicFileWriter file(path("script.cs"));
  file.write("new ");
  file.write("text");
  file.commit();
  EXPECT_EQ(read("script.cs"), "new text");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(root()), {}), 1);
}

TEST_F(file_system, sequential_file_reads_every_byte_in_pieces) {
  std::string bytes;
  // Since 7 is odd, i * 7 runs through all 256 byte values. Nulls and line-end bytes are among
  // them, so a reader that stops at a null or translates line ends would be caught.
  for (int i = 0; i < 100'000; ++i) bytes += static_cast<char>(i * 7);
  write("script.cs", bytes);
  platform::SequentialFile file(path("script.cs"));
  EXPECT_EQ(file.size(), bytes.size());
  // Hides the fixture's read() inside this test.
  std::string read;
  // 100,000 bytes make 24 full pieces and one of 1,696, so the last read is a short one. A count
  // of 0 marks the end, and only the counted bytes are appended.
  std::array<char, 4096> piece{};
  while (const std::size_t got = file.read(piece)) read.append(piece.data(), got);
  EXPECT_EQ(read, bytes);
  // The constructor opens the file, so the error comes before any read.
  EXPECT_THROW(platform::SequentialFile{path("missing.cs")}, Error);
}

// The launchers' lists and the settings are read whole when they are there and
// are files; whatever else stands at the name is a problem, a missing one none.
TEST_F(file_system, a_small_file_is_read_when_it_is_a_file_and_missing_is_no_problem) {
  write("Steam/libraryfolders.vdf", "\"libraryfolders\" {}");
  // A folder under a file's name is the case of something present that cannot be read as a file.
  std::filesystem::create_directories(root() / "Steam/appmanifest_16830.acf");
  struct Case {
    const char* name;
    // Tells that something stands at the name, not that it could be read: the folder case has it
    // true with a problem and no text.
    bool present;
    const char* text;
    const char* problem;
  };
  constexpr std::array kCases{
      Case{.name = "Steam/libraryfolders.vdf",
           .present = true,
           .text = "\"libraryfolders\" {}",
           .problem = ""},
      Case{.name = "Steam/appmanifest_16830.acf",
           .present = true,
           .text = "",
           .problem = "keine Datei"},
      Case{.name = "Steam/appmanifest_517810.acf", .present = false, .text = "", .problem = ""},
      Case{.name = "Missing/libraryfolders.vdf", .present = false, .text = "", .problem = ""},
  };
  for (const Case& c : kCases) {
    const platform::SmallFile file = platform::readSmallFile(path(c.name));
    EXPECT_EQ(file.present, c.present) << c.name;
    EXPECT_EQ(file.text, c.text) << c.name;
    // No problem is compared as an empty text, so one table column serves both outcomes.
    EXPECT_EQ(file.problem ? file.problem->text : "", c.problem) << c.name;
  }
}

}  // namespace
}  // namespace glutwacht
