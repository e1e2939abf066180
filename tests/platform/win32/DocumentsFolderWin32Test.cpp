// The documents folder on Windows: the shell's Documents folder.
#include <gtest/gtest.h>

#include <string>

#include "platform/DocumentsFolder.h"
#include "platform/FileSystem.h"

namespace glutwacht {
namespace {

TEST(documents_folder_win32, is_the_shell_folder_without_a_trailing_separator) {
  const std::string folder = platform::documentsFolder();
  ASSERT_FALSE(folder.empty());
  EXPECT_NE(folder.back(), '\\');
  EXPECT_TRUE(platform::directoryExists(folder)) << folder;
}

}  // namespace
}  // namespace glutwacht
