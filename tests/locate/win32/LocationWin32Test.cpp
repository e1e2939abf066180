// The game's install folder from the registry, on Windows. The tests write the
// game's uninstall entry themselves, in the 32-bit view, and remove it again.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "locate/GameLocation.h"
#include "platform/Error.h"
#include "platform/FileSystem.h"
#include "platform/Messages.h"
#include "platform/win32/WideText.h"

namespace glutwacht {
namespace {

// Runs readInstallLocation against real registry data: no entry, both text types, a number, and an
// entry in the 64-bit view. The fixture deletes the 32-bit key before and after each test, so an
// entry left by an aborted run cannot decide a result. Text goes through writeText, which adds the
// size and hands over to writeValue; the number goes to writeValue directly.
class location_win32 : public ::testing::Test {
 protected:
  void SetUp() override { removeEntry(); }
  void TearDown() override { removeEntry(); }

  static std::wstring key() { return platform::wideFromUtf8(locate::kUninstallKey); }
  static std::wstring valueName() { return platform::wideFromUtf8(locate::kInstallLocationValue); }

  static void removeEntry() {
    ::RegDeleteKeyExW(HKEY_LOCAL_MACHINE, key().c_str(), KEY_WOW64_32KEY, 0);
  }

  static void writeValue(DWORD type, const void* data, DWORD size) {
    HKEY handle = nullptr;
    // Creating a key that exists opens it, so one test can write twice and the second value
    // replaces the first. On failure ASSERT_EQ leaves this helper before the null handle is used.
    ASSERT_EQ(::RegCreateKeyExW(HKEY_LOCAL_MACHINE, key().c_str(), 0, nullptr, 0,
                                KEY_WRITE | KEY_WOW64_32KEY, nullptr, &handle, nullptr),
              ERROR_SUCCESS)
        << "writing the uninstall entry needs administrator rights";
    EXPECT_EQ(::RegSetValueExW(handle, valueName().c_str(), 0, type, static_cast<const BYTE*>(data),
                               size),
              ERROR_SUCCESS);
    ::RegCloseKey(handle);
  }

  static void writeText(DWORD type, const std::wstring& text) {
    // The size is in bytes and counts the closing null: 19 characters give 20 * 2 = 40 bytes with
    // the two-byte wchar_t of Windows.
    writeValue(type, text.c_str(), static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
  }
};

TEST_F(location_win32, a_missing_entry_reads_as_empty) {
  EXPECT_EQ(locate::readInstallLocation(), "");
}

TEST_F(location_win32, text_values_are_taken_as_they_stand) {
  writeText(REG_SZ, L"C:\\Games\\Caesar IV\\");
  EXPECT_EQ(locate::readInstallLocation(), "C:\\Games\\Caesar IV\\");
  // Expandable text is not expanded.
  writeText(REG_EXPAND_SZ, L"%ProgramFiles%\\Sierra\\Caesar IV Ä\\");
  EXPECT_EQ(locate::readInstallLocation(), "%ProgramFiles%\\Sierra\\Caesar IV Ä\\");
}

TEST_F(location_win32, another_type_raises_the_data_type_error) {
  const DWORD number = 4;
  writeValue(REG_DWORD, &number, sizeof number);
  try {
    locate::readInstallLocation();
    ADD_FAILURE() << "a number was read as a folder";
  } catch (const Error& error) {
    // Comparing the whole text pins down which error was raised, as another failure could also
    // arrive as an Error.
    EXPECT_EQ(std::string(error.what()), locate::kInvalidInstallLocationType);
  }
}

TEST_F(location_win32, the_entry_lives_in_the_32_bit_view_only) {
  HKEY handle = nullptr;
  ASSERT_EQ(::RegCreateKeyExW(HKEY_LOCAL_MACHINE, key().c_str(), 0, nullptr, 0,
                              KEY_WRITE | KEY_WOW64_64KEY, nullptr, &handle, nullptr),
            ERROR_SUCCESS);
  const std::wstring text = L"C:\\Elsewhere\\";
  ::RegSetValueExW(handle, valueName().c_str(), 0, REG_SZ,
                   reinterpret_cast<const BYTE*>(text.c_str()),
                   static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
  ::RegCloseKey(handle);
  // EXPECT_EQ goes on after a failure, so the 64-bit key below is still deleted; TearDown reaches
  // only the 32-bit view.
  EXPECT_EQ(locate::readInstallLocation(), "") << "the 64-bit view is not read";
  ::RegDeleteKeyExW(HKEY_LOCAL_MACHINE, key().c_str(), KEY_WOW64_64KEY, 0);
}

}  // namespace
}  // namespace glutwacht
