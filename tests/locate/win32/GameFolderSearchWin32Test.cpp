// Finding the game on Windows through the registry: the game's uninstall entry,
// Steam's folder and libraries, Steam's and GOG's entries, and the folder the
// player chose. The entries are written with Windows' own reg.exe, as an
// installer or a player would leave them, and removed again.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <initializer_list>
#include <ostream>
#include <string>
#include <vector>

#include "locate/GameFolderSearch.h"
#include "locate/GameLocation.h"
#include "locate/RememberedGameFolder.h"
#include "platform/win32/WideText.h"
#include "support/Sandbox.h"

namespace glutwacht::locate {

void PrintTo(const GameFolderCandidate& candidate, std::ostream* out) {
  *out << "{" << candidate.source << " | " << candidate.folder << " | " << candidate.note << "}";
}

}  // namespace glutwacht::locate

namespace glutwacht {
namespace {

using locate::GameFolderCandidate;

const std::string kUninstall = "HKLM\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\";
const std::string kGameEntry = kUninstall + "{B7666229-351B-47D9-AA6F-DF777CF04BBF}";
const std::string kSteamAppEntry = kUninstall + "Steam App 16830";
const std::string kGogUninstallEntry = kUninstall + "1207664643_is1";
const std::string kGogEntry = "HKLM\\SOFTWARE\\GOG.com\\Games\\1207664643";
const std::string kSteamMachine = "HKLM\\SOFTWARE\\Valve\\Steam";
const std::string kSteamUser = "HKCU\\Software\\Valve\\Steam";

// One argument of a command line, quoted as the C runtime splits command lines.
std::wstring quotedArgument(const std::wstring& argument) {
  std::wstring quoted = L"\"";
  std::size_t backslashes = 0;
  for (const wchar_t c : argument) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    quoted.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
    backslashes = 0;
    quoted += c;
  }
  quoted.append(backslashes * 2, L'\\');
  return quoted + L"\"";
}

// Runs reg.exe with the arguments and returns its exit status.
DWORD runReg(std::initializer_list<std::string> arguments) {
  std::wstring commandLine = L"reg.exe";
  for (const std::string& argument : arguments) {
    commandLine += L" " + quotedArgument(platform::wideFromUtf8(argument));
  }
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!::CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW,
                        nullptr, nullptr, &startup, &process)) {
    return ::GetLastError();
  }
  ::WaitForSingleObject(process.hProcess, INFINITE);
  DWORD status = 1;
  ::GetExitCodeProcess(process.hProcess, &status);
  ::CloseHandle(process.hThread);
  ::CloseHandle(process.hProcess);
  return status;
}

// "reg add KEY /v NAME /d TEXT /f" in the 32-bit view, as 32-bit installers write.
void regAdd(const std::string& key, const std::string& name, const std::string& text) {
  ASSERT_EQ(runReg({"add", key, "/v", name, "/t", "REG_SZ", "/d", text, "/reg:32", "/f"}), 0u)
      << key << " " << name;
}

// Removes a key the test wrote; they have no subkeys.
void deleteKey(const std::string& key) {
  const bool machine = key.rfind("HKLM\\", 0) == 0;
  ::RegDeleteKeyExW(machine ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER,
                    platform::wideFromUtf8(key.substr(5)).c_str(), KEY_WOW64_32KEY, 0);
}

bool underWine() {
  const HMODULE ntdll = ::GetModuleHandleW(L"ntdll.dll");
  return ntdll != nullptr && ::GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

// Steam's and GOG's keys of a real Windows are not the test's to change.
class game_folder_search_win32 : public testing::Sandbox {
 protected:
  void SetUp() override {
    if (!underWine()) GTEST_SKIP() << "changes Steam's and GOG's registry keys: only under Wine";
    TearDown();
  }
  void TearDown() override {
    if (!underWine()) return;
    for (const std::string& key :
         {kGameEntry, kSteamAppEntry, kGogUninstallEntry, kGogEntry, kSteamMachine, kSteamUser}) {
      deleteKey(key);
    }
  }

  std::string makeGame(const std::string& name) const {
    write(name + "/Data/Scenarios/Amida.cs", "");
    return path(name);
  }

  // A path below the sandbox, spelled with "\" as Windows spells it.
  std::string windowsPath(std::string name) const {
    std::replace(name.begin(), name.end(), '/', '\\');
    return path(name);
  }

  static std::vector<GameFolderCandidate> candidates() {
    return locate::gameFolderCandidates(locate::systemLocationSources({}));
  }
};

// Each place names a folder, and every one but the first holds the game: the
// search lists them in its order and settles on the first that holds the game.
TEST_F(game_folder_search_win32, lists_every_entry_in_order_and_takes_the_first_game) {
  regAdd(kGameEntry, "InstallLocation", path("Entfernt") + "\\");
  // Steam names its folder with "/" and in lower case, in both parts of the registry.
  std::string steamPath = path("Steam");
  for (char& c : steamPath) c = c == '\\' ? '/' : static_cast<char>(std::tolower(c));
  regAdd(kSteamUser, "SteamPath", steamPath);
  regAdd(kSteamMachine, "InstallPath", path("Steam"));
  std::string escaped;
  for (const char c : path("Bibliothek"))
    escaped += c == '\\' ? std::string("\\\\") : std::string(1, c);
  write("Steam/steamapps/libraryfolders.vdf",
        "\"libraryfolders\"\n{\n\t\"0\"\n\t{\n\t\t\"path\"\t\t\"" + escaped + "\"\n\t}\n}\n");
  write("Bibliothek/steamapps/appmanifest_517810.acf",
        "\"AppState\"\n{\n\t\"appid\"\t\t\"517810\"\n\t\"installdir\"\t\t\"Caesar 4\"\n}\n");
  const std::string steamGame = makeGame("Bibliothek/steamapps/common/Caesar 4");
  regAdd(kSteamAppEntry, "InstallLocation", makeGame("Steam App"));
  regAdd(kGogEntry, "gameName", "Caesar™ 4");
  makeGame("GOG Games/Caesar 4");
  regAdd(kGogEntry, "path", windowsPath("GOG Games/Caesar 4"));
  regAdd(kGogUninstallEntry, "DisplayName", "Caesar 4");
  regAdd(kGogUninstallEntry, "InstallLocation", windowsPath("GOG Games/Caesar 4") + "\\");

  const std::vector<GameFolderCandidate> all = candidates();
  std::vector<std::string> folders;
  for (const GameFolderCandidate& candidate : all) folders.push_back(candidate.folder);
  const std::vector<std::string> expected{
      path("Entfernt") + "\\",
      "",  // Steam's own folder is a library without the game
      path("Bibliothek") + "\\steamapps\\common\\Caesar 4",
      path("Steam App"),
      path("GOG Games\\Caesar 4"),
      path("GOG Games\\Caesar 4") + "\\",
  };
  EXPECT_EQ(folders, expected) << ::testing::PrintToString(all);
  ASSERT_EQ(all.size(), expected.size());
  EXPECT_EQ(all[4].note, "gameName „Caesar™ 4“, path „" + path("GOG Games\\Caesar 4") + "“");

  const locate::GameFolderSearch search =
      locate::searchGameFolder(locate::systemLocationSources({}));
  ASSERT_TRUE(search.chosen.has_value());
  EXPECT_EQ(*search.chosen, 2u);
  EXPECT_NE(steamGame, "");
}

TEST_F(game_folder_search_win32, names_the_entry_of_another_type_and_goes_on) {
  ASSERT_EQ(runReg({"add", kGameEntry, "/v", "InstallLocation", "/t", "REG_DWORD", "/d", "4",
                    "/reg:32", "/f"}),
            0u);
  regAdd(kSteamAppEntry, "InstallLocation", makeGame("Steam App"));
  const std::vector<GameFolderCandidate> all = candidates();
  ASSERT_EQ(all.size(), 2u) << ::testing::PrintToString(all);
  EXPECT_EQ(all[0].note, "Ungültiger Datentyp für 'InstallLocation'; übersprungen");
  EXPECT_EQ(locate::findGameFolder(locate::systemLocationSources({})), path("Steam App"));
}

// The player's own choice, kept in HKEY_CURRENT_USER; whatever was kept before
// the test is put back after it.
class remembered_game_folder_win32 : public ::testing::Test {
 protected:
  void SetUp() override { m_before = locate::rememberedGameFolder(); }
  void TearDown() override {
    if (m_before.empty()) {
      locate::forgetGameFolder();
    } else {
      locate::rememberGameFolder(m_before);
    }
  }

 private:
  std::string m_before;
};

TEST_F(remembered_game_folder_win32, is_kept_in_the_users_registry_until_forgotten) {
  locate::forgetGameFolder();
  EXPECT_EQ(locate::rememberedGameFolder(), "");
  EXPECT_FALSE(locate::forgetGameFolder());

  locate::rememberGameFolder("D:\\Spiele\\Cäsar IV");
  wchar_t text[MAX_PATH]{};
  DWORD size = sizeof text;
  ASSERT_EQ(::RegGetValueW(HKEY_CURRENT_USER, L"Software\\Glutwacht", L"GameFolder", RRF_RT_REG_SZ,
                           nullptr, text, &size),
            ERROR_SUCCESS);
  EXPECT_EQ(platform::utf8FromWide(text), "D:\\Spiele\\Cäsar IV");
  EXPECT_EQ(locate::rememberedGameFolder(), "D:\\Spiele\\Cäsar IV");

  EXPECT_EQ(locate::systemLocationSources({}).rememberedFolder, "D:\\Spiele\\Cäsar IV");
  EXPECT_TRUE(locate::forgetGameFolder());
  EXPECT_EQ(locate::rememberedGameFolder(), "");
}

}  // namespace
}  // namespace glutwacht
