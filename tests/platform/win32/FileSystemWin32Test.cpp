// The Win32 file system as the scenario folder sees it: attributes as Windows
// keeps them, sharing while a script is read or replaced, and wide names.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/Error.h"
#include "platform/FileSystem.h"
#include "platform/win32/WideText.h"
#include "support/Sandbox.h"
#include "support/SystemReasons.h"

namespace glutwacht {
namespace {

using platform::DirectoryEntry;

class file_system_win32 : public testing::Sandbox {
 protected:
  std::wstring wide(std::string_view name) const { return platform::wideFromUtf8(path(name)); }
  DWORD attributesOf(std::string_view name) const {
    return ::GetFileAttributesW(wide(name).c_str());
  }
  void setAttributes(std::string_view name, DWORD attributes) const {
    ASSERT_NE(::SetFileAttributesW(wide(name).c_str(), attributes), 0) << name;
  }
  DWORD entryAttributes(std::string_view name) const {
    for (const DirectoryEntry& entry : platform::findEntries(folder(), ".cs")) {
      if (entry.name == name) return entry.attributes;
    }
    ADD_FAILURE() << name << " not enumerated";
    return 0;
  }
  std::vector<std::string> entryNames() const {
    std::vector<std::string> names;
    for (const DirectoryEntry& entry : platform::findEntries(folder(), ".cs")) {
      names.push_back(entry.name);
    }
    std::sort(names.begin(), names.end());
    return names;
  }
  // A handle held open as another program would hold it; closed with the test.
  struct OpenFile {
    HANDLE handle;
    ~OpenFile() { ::CloseHandle(handle); }
  };
  OpenFile holdOpen(std::string_view name, DWORD access, DWORD sharing) const {
    const HANDLE handle = ::CreateFileW(wide(name).c_str(), access, sharing, nullptr, OPEN_EXISTING,
                                        FILE_ATTRIBUTE_NORMAL, nullptr);
    EXPECT_NE(handle, INVALID_HANDLE_VALUE) << name;
    return OpenFile{handle};
  }
};

TEST_F(file_system_win32, enumerates_hidden_read_only_and_system_scripts_and_folders) {
  write("Plain.cs", "");
  write("Hidden.cs", "");
  write("Locked.cs", "");
  write("notes.txt", "");
  setAttributes("Hidden.cs", FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM);
  setAttributes("Locked.cs", FILE_ATTRIBUTE_READONLY);
  std::filesystem::create_directories(root() / "Folder.cs");
  std::filesystem::create_directories(root() / "Archived.cs");
  setAttributes("Archived.cs", FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_ARCHIVE);

  EXPECT_EQ(entryNames(), (std::vector<std::string>{"Archived.cs", "Folder.cs", "Hidden.cs",
                                                    "Locked.cs", "Plain.cs"}));
  // The skipping rule sees exactly what the file system keeps: 16 for a plain
  // folder, 48 for one with the archive bit (Wine keeps no archive bit on
  // folders, so there the second folder reads 16 as well).
  EXPECT_EQ(entryAttributes("Folder.cs"), static_cast<DWORD>(FILE_ATTRIBUTE_DIRECTORY));
  for (const std::string& name : entryNames()) {
    EXPECT_EQ(entryAttributes(name), attributesOf(name)) << name;
  }
  EXPECT_NE(entryAttributes("Hidden.cs") & FILE_ATTRIBUTE_HIDDEN, 0u);
  EXPECT_NE(entryAttributes("Locked.cs") & FILE_ATTRIBUTE_READONLY, 0u);
}

TEST_F(file_system_win32, normal_attributes_clear_read_only_hidden_and_system) {
  write("Script.cs", "");
  setAttributes("Script.cs", FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN |
                                 FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE);
  EXPECT_EQ(platform::setNormalAttributes(path("Script.cs")), std::nullopt);
  // Windows then reports 128 (normal); Wine reports every file as archived.
  const DWORD after = attributesOf("Script.cs");
  EXPECT_TRUE(after == FILE_ATTRIBUTE_NORMAL || after == FILE_ATTRIBUTE_ARCHIVE) << after;
  EXPECT_EQ(platform::setNormalAttributes(path("Missing.cs")),
            testing::saidBySystem(testing::fileNotFoundReason()));
}

TEST_F(file_system_win32, tells_files_from_folders) {
  write("Script.cs", "");
  std::filesystem::create_directories(root() / "Folder.cs");
  EXPECT_TRUE(platform::fileExists(path("Script.cs")));
  EXPECT_FALSE(platform::directoryExists(path("Script.cs")));
  EXPECT_TRUE(platform::directoryExists(path("Folder.cs")));
  EXPECT_FALSE(platform::fileExists(path("Folder.cs")));
  EXPECT_FALSE(platform::fileExists(path("Missing.cs")));
}

TEST_F(file_system_win32, copy_replaces_the_target_and_refuses_a_folder) {
  write("From.cs", "pristine");
  write("To.cs", "edited");
  EXPECT_EQ(platform::copyFile(path("From.cs"), path("To.cs")), std::nullopt);
  EXPECT_EQ(read("To.cs"), "pristine");

  std::filesystem::create_directories(root() / "Folder.cs");
  EXPECT_EQ(platform::copyFile(path("From.cs"), path("Folder.cs")),
            testing::saidBySystem(testing::accessDeniedReason()));
  EXPECT_NE(platform::copyFile(path("Folder.cs"), path("Copy.cs")), std::nullopt);
  EXPECT_FALSE(exists("Copy.cs"));
  EXPECT_EQ(entryNames(), (std::vector<std::string>{"Folder.cs", "From.cs", "To.cs"}))
      << "no temporary file is left behind";
}

TEST_F(file_system_win32, atomic_write_keeps_hidden_and_system_attributes) {
  write("Script.cs", "old");
  setAttributes("Script.cs", FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM);
  platform::writeFileAtomically(path("Script.cs"), "new");
  EXPECT_EQ(read("Script.cs"), "new");
  EXPECT_EQ(attributesOf("Script.cs") & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM),
            static_cast<DWORD>(FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM));
}

TEST_F(file_system_win32, a_script_another_program_writes_cannot_be_read) {
  write("Script.cs", "text");
  // Reading lets others read along but not write: a writer already holding
  // the file keeps us out.
  const OpenFile writer = holdOpen("Script.cs", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE);
  EXPECT_THROW(platform::readWholeFile(path("Script.cs")), Error);
}

TEST_F(file_system_win32, a_script_others_only_read_can_be_read) {
  write("Script.cs", "text");
  const OpenFile reader = holdOpen("Script.cs", GENERIC_READ, FILE_SHARE_READ);
  EXPECT_EQ(platform::readWholeFile(path("Script.cs")), "text");
}

TEST_F(file_system_win32, a_script_held_open_exclusively_is_left_as_it_was) {
  write("Script.cs", "old");
  {
    const OpenFile holder = holdOpen("Script.cs", GENERIC_READ, 0);
    try {
      platform::writeFileAtomically(path("Script.cs"), "new");
      ADD_FAILURE() << "the replacement of an open script succeeded";
    } catch (const Error& error) {
      EXPECT_TRUE(
          std::string(error.what())
              .starts_with("Datei \"" + path("Script.cs") + "\" kann nicht erstellt werden. "))
          << error.what();
    }
  }
  EXPECT_EQ(read("Script.cs"), "old");
  EXPECT_EQ(entryNames(), std::vector<std::string>{"Script.cs"}) << "no temporary file is left";
}

TEST_F(file_system_win32, wide_names_with_umlauts_and_spaces_work_throughout) {
  const std::string name = "Ägypten Übung ß.cs";
  write(name, "alt");
  EXPECT_EQ(entryNames(), std::vector<std::string>{name});
  EXPECT_TRUE(platform::fileExists(path(name)));
  EXPECT_EQ(platform::setNormalAttributes(path(name)), std::nullopt);
  EXPECT_EQ(platform::readWholeFile(path(name)), "alt");
  platform::writeFileAtomically(path(name), "neu");
  EXPECT_EQ(read(name), "neu");
  ASSERT_EQ(platform::createDirectories(path("Sicherung Ö")), std::nullopt);
  EXPECT_EQ(platform::copyFile(path(name), path("Sicherung Ö\\" + name)), std::nullopt);
  EXPECT_EQ(read("Sicherung Ö\\" + name), "neu");
}

TEST_F(file_system_win32, error_texts_are_the_system_words_without_a_closing_full_stop) {
  const std::string text = platform::systemErrorText(ERROR_FILE_NOT_FOUND);
  EXPECT_FALSE(text.empty());
  EXPECT_NE(text.back(), '.');
  EXPECT_NE(text.back(), '\n');
  try {
    platform::readWholeFile(path("Missing.cs"));
    ADD_FAILURE() << "a missing file was read";
  } catch (const Error& error) {
    EXPECT_EQ(std::string(error.what()),
              "Datei " + path("Missing.cs") + " kann nicht geöffnet werden. " + text);
  }
}

}  // namespace
}  // namespace glutwacht
