// Finding the game where Linux players have it: Steam (native, Flathub, Snap),
// GOG through Heroic or a prefix's registry, Wine, Proton, Lutris and Bottles.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <map>
#include <ostream>

#include "LocationTestSupport.h"
#include "locate/GameFolderPlaces.h"
#include "locate/GameFolderSearch.h"
#include "support/Sandbox.h"

namespace glutwacht::locate {

// Prints candidates readably in failure messages.
void PrintTo(const GameFolderCandidate& candidate, std::ostream* out) {
  *out << "{" << candidate.source << " | " << candidate.folder << " | " << candidate.note << "}";
}

}  // namespace glutwacht::locate

namespace glutwacht {
namespace {

namespace fs = std::filesystem;
using locate::GameFolderCandidate;

// A key of a registry file as Wine writes it; `path` with single backslashes,
// values as text.
std::string regKey(std::string_view path,
                   std::initializer_list<std::pair<std::string_view, std::string_view>> values) {
  const auto escaped = [](std::string_view text) {
    std::string out;
    for (const char c : text) {
      if (c == '\\') out += '\\';
      out += c;
    }
    return out;
  };
  // The leading line break leaves a blank line before the key, so the results of several calls can
  // be joined with + into one registry.
  std::string text = "\n[";
  text.append(escaped(path)).append("] 1797351928\n");
  for (const auto& [name, value] : values) {
    text.append("\"").append(escaped(name)).append("\"=\"").append(escaped(value)).append("\"\n");
  }
  return text;
}

// system.reg of a 64-bit prefix, where 32-bit programs' keys lie below Wow6432Node.
std::string systemReg(const std::string& keys) {
  // An empty `keys` leaves a registry with an intact header and no entries, which the tests use
  // for prefixes that must not lead to the game by themselves.
  return "WINE REGISTRY Version 2\n;; All keys relative to REGISTRY\\\\Machine\n\n#arch=win64\n" +
         keys;
}

// The game's own uninstall key. The tests recognise a candidate from it by the source
// "Deinstallationseintrag des Spiels", while keys with other names are listed under those names.
std::string gameEntry(std::string_view installLocation) {
  return regKey(
      "Software\\Wow6432Node\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\"
      "{B7666229-351B-47D9-AA6F-DF777CF04BBF}",
      {{"DisplayName", "Caesar IV"}, {"InstallLocation", installLocation}});
}

// Numbers the libraries from 0 in the order given. Paths go in unescaped, which suits Linux paths;
// the test with Windows paths writes its list by hand with doubled backslashes.
std::string libraryFolders(const std::vector<fs::path>& libraries) {
  std::string text = "\"libraryfolders\"\n{\n";
  for (std::size_t i = 0; i < libraries.size(); ++i) {
    text += "\t\"" + std::to_string(i) + "\"\n\t{\n\t\t\"path\"\t\t\"" + libraries[i].string() +
            "\"\n\t\t\"label\"\t\t\"\"\n\t}\n";
  }
  return text + "}\n";
}

// `installDir` is the bare folder name below steamapps/common of the library that holds the
// manifest, not a path.
std::string appManifest(std::string_view appId, std::string_view installDir) {
  return "\"AppState\"\n{\n\t\"appid\"\t\t\"" + std::string(appId) +
         "\"\n\t\"name\"\t\t\"Caesar IV\"\n\t\"StateFlags\"\t\t\"4\"\n\t\"installdir\"\t\t\"" +
         std::string(installDir) + "\"\n}\n";
}

// A home folder of its own for each test; the environment is the test's own too.
class game_folder_search : public testing::Sandbox {
 protected:
  // The home folder starts out empty. Tests that loop over cases may delete it between rounds,
  // because writeFile and makeGame create missing parents again.
  game_folder_search() { fs::create_directories(home()); }

  fs::path home() const { return root() / "home"; }

  // Built afresh on each call, so a test can change the members or the files between two searches.
  // The lookup captures this fixture and must not outlive it. No registry object is passed: the
  // entries the tests expect come from the system.reg and user.reg files of the prefixes.
  locate::LocationSources sources() const {
    return {.gameFolderOption = m_option,
            .rememberedFolder = m_remembered,
            .rememberedNote = {},
            .home = home().string(),
            .variable =
                [this](std::string_view name) {
                  // Looks in the test's own map instead of the process environment; a name that is
                  // not in it reads as empty, just like a variable set to nothing.
                  const auto found = m_variables.find(std::string(name));
                  return found == m_variables.end() ? std::string() : found->second;
                },
            .registry = nullptr};
  }

  std::vector<GameFolderCandidate> candidates() const {
    return locate::gameFolderCandidates(sources());
  }

  // The folder the search settles on; empty when none.
  std::string chosen() const {
    // `chosen` is an optional index into the candidates, so the folder comes back spelled as the
    // candidate has it, with a closing slash if the entry had one.
    const locate::GameFolderSearch search = locate::searchGameFolder(sources());
    return search.chosen ? search.candidates[*search.chosen].folder : std::string();
  }

  // A game's folder with its scenario folder.
  static std::string makeGame(const fs::path& folder) {
    // Returns the path as given, not made canonical; tests that reach the game through a prefix
    // have to call fs::canonical before they compare.
    fs::create_directories(folder / "Data" / "Scenarios");
    return folder.string();
  }

  static void writeFile(const fs::path& file, std::string_view text) {
    // An existing file is replaced, which the tests rely on when they write the same registry
    // again. Binary mode keeps the damaged and random contents byte for byte.
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
  }

  // A prefix whose drive C: is `drive_c`, so that the expected folders are easy to spell.
  static fs::path makePrefix(const fs::path& prefix, const std::string& keys,
                             const std::string& userReg = {}) {
    // `keys` gets the header of system.reg put before it, but `userReg` is written as it stands,
    // so the caller supplies its header, or leaves it out to get a damaged file.
    testing::makeWinePrefix(prefix, systemReg(keys));
    if (!userReg.empty()) writeFile(prefix / "user.reg", userReg);
    return prefix;
  }

  static std::string onDriveC(const fs::path& prefix, std::string_view folder) {
    // Only drive_c has to exist, since canonical throws on a missing path. The folder is appended
    // as text, so places that were never created can be expected too, and a closing slash
    // survives.
    return fs::canonical(prefix / "drive_c").string() + "/" + std::string(folder);
  }

  // The candidates whose source begins with `source`.
  std::vector<GameFolderCandidate> from(std::string_view source) const {
    std::vector<GameFolderCandidate> found;
    for (const GameFolderCandidate& candidate : candidates()) {
      // With 0 as its second argument, rfind can match at the very start and nowhere else, so this
      // tests for a prefix without scanning the rest.
      if (candidate.source.rfind(source, 0) == 0) found.push_back(candidate);
    }
    return found;
  }

  // An empty option or remembered folder means that none was given and adds no candidate.
  std::string m_option;
  std::string m_remembered;
  std::map<std::string, std::string> m_variables;
};

// Walks the order of precedence from the bottom up. At first only the registry's folder holds the
// game; then the remembered and the given folder get it in turn, and each must take over from the
// one before. Filling the given folder first would leave the remembered one untested.
TEST_F(game_folder_search, tries_the_folder_given_then_the_remembered_one_then_the_registry) {
  const auto prefix = makePrefix(home() / ".wine", gameEntry("C:\\Caesar IV\\"));
  const std::string registryGame = makeGame(prefix / "drive_c/Caesar IV");
  m_option = (root() / "gegeben").string();
  m_remembered = (root() / "gemerkt").string();

  // The game's own entry also bears its name, but is listed once.
  const std::vector<GameFolderCandidate> all = candidates();
  // The given and the remembered folder do not exist yet, and are candidates all the same: listing
  // and choosing are separate steps.
  ASSERT_EQ(all.size(), 3u) << ::testing::PrintToString(all);
  EXPECT_EQ(all[0].folder, m_option);
  EXPECT_EQ(all[1].folder, m_remembered);
  // The closing backslash of InstallLocation comes through as a closing slash.
  EXPECT_EQ(all[2].folder, onDriveC(prefix, "Caesar IV/"));
  // Neither the folder given nor the remembered one holds the game: the entry wins.
  EXPECT_EQ(chosen(), onDriveC(prefix, "Caesar IV/"));

  makeGame(m_remembered);
  EXPECT_EQ(chosen(), m_remembered);
  EXPECT_EQ(locate::findGameFolder(sources()), m_remembered);
  makeGame(m_option);
  EXPECT_EQ(locate::findGameFolder(sources()), m_option);
  EXPECT_NE(registryGame, "");
}

// Steam in ~/.local/share/Steam, ~/.steam/steam a link to it, as Steam sets itself
// up; the game lies in the second of its two libraries.
TEST_F(game_folder_search, finds_a_steam_game_in_the_second_library) {
  const fs::path steam = home() / ".local/share/Steam";
  // Lies outside the home folder, so that nothing but libraryfolders.vdf leads to it; the blank in
  // the path must survive as well.
  const fs::path library = root() / "Zweite Platte/SteamLibrary";
  fs::create_directories(home() / ".steam");
  fs::create_directories(steam);
  fs::create_directory_symlink(steam, home() / ".steam/steam");
  writeFile(steam / "steamapps/libraryfolders.vdf", libraryFolders({steam, library}));
  writeFile(library / "steamapps/appmanifest_16830.acf", appManifest("16830", "Caesar IV"));
  const std::string game = makeGame(library / "steamapps/common/Caesar IV");

  const std::vector<GameFolderCandidate> steamPlaces = from("Steam-Bibliothek");
  ASSERT_EQ(steamPlaces.size(), 2u) << "Steam's folder is searched once, through its link";
  // The link is tried before ~/.local/share/Steam, so its spelling names the source although the
  // list gives the real path.
  EXPECT_EQ(steamPlaces[0].source, "Steam-Bibliothek " + (home() / ".steam/steam").string());
  // A library without the game stays in the list with an empty folder and a note, which tells the
  // player that it was looked at.
  EXPECT_EQ(steamPlaces[0].folder, "");
  EXPECT_NE(steamPlaces[0].note.find("nicht installiert"), std::string::npos);
  EXPECT_EQ(steamPlaces[1].folder, game);
  EXPECT_EQ(steamPlaces[1].note, "appmanifest_16830.acf: installdir „Caesar IV“");
  EXPECT_EQ(chosen(), game);
}

// No libraryfolders.vdf is written here: Steam's own folder has to count as a library by itself.
// The install folder is "Caesar 4" under both app numbers, so its name must come from the
// manifest.
TEST_F(game_folder_search, finds_flathub_and_snap_steam_and_either_app_number) {
  struct SteamCase {
    const char* steam;
    const char* appId;
  };
  constexpr std::array kCases{
      SteamCase{.steam = ".var/app/com.valvesoftware.Steam/.local/share/Steam", .appId = "517810"},
      SteamCase{.steam = "snap/steam/common/.local/share/Steam", .appId = "16830"},
  };
  for (const SteamCase& c : kCases) {
    SCOPED_TRACE(c.steam);
    // Clears the first case's Steam folder, which could otherwise supply the game in the second
    // round.
    fs::remove_all(home());
    const fs::path steam = home() / c.steam;
    writeFile(steam / "steamapps" / ("appmanifest_" + std::string(c.appId) + ".acf"),
              appManifest(c.appId, "Caesar 4"));
    const std::string game = makeGame(steam / "steamapps/common/Caesar 4");
    EXPECT_EQ(chosen(), game);
  }
}

// The home folder holds neither a Steam folder nor the game's own uninstall key, so the key that
// Steam names after its app number has to be enough. Its InstallLocation has no closing backslash,
// hence no slash is expected at the end.
TEST_F(game_folder_search, finds_the_game_through_steams_uninstall_entry_alone) {
  const auto prefix = makePrefix(
      home() / ".wine",
      regKey(
          "Software\\Wow6432Node\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Steam App "
          "16830",
          {{"DisplayName", "Caesar IV"},
           {"InstallLocation", "C:\\Program Files (x86)\\Steam\\steamapps\\common\\Caesar IV"}}));
  const std::string game =
      makeGame(prefix / "drive_c/Program Files (x86)/Steam/steamapps/common/Caesar IV");
  const std::vector<GameFolderCandidate> entries = from("Deinstallationseintrag „Steam App 16830“");
  ASSERT_EQ(entries.size(), 1u) << ::testing::PrintToString(candidates());
  EXPECT_EQ(entries[0].folder, fs::canonical(game).string());
  EXPECT_EQ(chosen(), fs::canonical(game).string());
}

// Windows Steam installed inside a prefix keeps its folder in the registry.
TEST_F(game_folder_search, finds_the_libraries_of_a_steam_installed_in_a_prefix) {
  // system.reg gets no keys, so the path of Steam can come from user.reg alone. It is in lower
  // case with forward slashes, while the folder on disk is "Program Files (x86)/Steam": the search
  // must match it regardless of letter case.
  const auto prefix = makePrefix(
      home() / ".wine", "",
      "WINE REGISTRY Version 2\n;; All keys relative to REGISTRY\\\\User\\\\S-1-5-21-0-0-0-1000\n" +
          regKey("Software\\Valve\\Steam", {{"SteamPath", "c:/program files (x86)/steam"}}));
  const fs::path steam = prefix / "drive_c/Program Files (x86)/Steam";
  // Steam's list escapes backslashes, so the file itself holds C:\\Program Files (x86)\\Steam. It
  // is also written on one line, without the layout that libraryFolders gives.
  writeFile(steam / "steamapps/libraryfolders.vdf",
            "\"libraryfolders\" { \"0\" { \"path\" \"C:\\\\Program Files (x86)\\\\Steam\" } "
            "\"1\" { \"path\" \"D:\\\\SteamLibrary\" } }");
  fs::create_directories(root() / "Laufwerk D/SteamLibrary");
  // Wine maps drive letters through links in dosdevices, so D:\SteamLibrary resolves to a folder
  // outside the prefix, and the canonical path expected below lies there.
  fs::create_directory_symlink(root() / "Laufwerk D", prefix / "dosdevices/d:");
  writeFile(root() / "Laufwerk D/SteamLibrary/steamapps/appmanifest_517810.acf",
            appManifest("517810", "Caesar 4"));
  const std::string game = makeGame(root() / "Laufwerk D/SteamLibrary/steamapps/common/Caesar 4");
  EXPECT_EQ(chosen(), fs::canonical(game).string());
}

// Three entries cover the three outcomes: another title is left out of the list, the right title
// without a path is listed with a note and no folder, and the right title with a path gives the
// game.
TEST_F(game_folder_search, finds_gog_entries_by_the_games_name_only) {
  const std::string gog = "Software\\Wow6432Node\\GOG.com\\Games\\";
  const auto prefix =
      makePrefix(home() / ".wine",
                 regKey(gog + "1207658924",
                        {{"gameName", "Pharaoh + Cleopatra"}, {"path", "C:\\GOG Games\\Pharaoh"}}) +
                     regKey(gog + "1207659000", {{"gameName", "Caesar IV"}}) +
                     regKey(gog + "1207664643",
                            {{"gameName", "Caesar™ 4"}, {"path", "C:\\GOG Games\\Caesar 4"}}));
  // Another game whose folder holds Data/Scenarios too is not taken for this one.
  makeGame(prefix / "drive_c/GOG Games/Pharaoh");
  const std::string game = makeGame(prefix / "drive_c/GOG Games/Caesar 4");

  const std::vector<GameFolderCandidate> entries = from("GOG-Eintrag");
  // The Pharaoh entry does not count here, although its folder exists and would pass the check for
  // a scenario folder.
  ASSERT_EQ(entries.size(), 2u) << ::testing::PrintToString(candidates());
  EXPECT_EQ(entries[0].folder, "");
  EXPECT_EQ(entries[0].note, "gameName „Caesar IV“, kein Wert „path“; übersprungen");
  EXPECT_EQ(entries[1].folder, fs::canonical(game).string());
  EXPECT_EQ(chosen(), fs::canonical(game).string());
}

// The matching entry lies in the 64-bit view, outside Wow6432Node, and its key is not the game's
// own, so the DisplayName alone identifies it.
TEST_F(game_folder_search, finds_uninstall_entries_that_bear_the_games_name_in_either_view) {
  const auto prefix = makePrefix(
      home() / ".wine",
      regKey("Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\1207664643_is1",
             {{"DisplayName", "Caesar 4"}, {"InstallLocation", "C:\\GOG Games\\Caesar 4\\"}}) +
          regKey("Software\\Wow6432Node\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Andere",
                 {{"DisplayName", "Caesar III"}, {"InstallLocation", "C:\\Caesar3\\"}}));
  // Gives Caesar III the same folder structure, so that nothing but its name keeps it from being
  // chosen.
  makeGame(prefix / "drive_c/Caesar3");
  const std::string game = makeGame(prefix / "drive_c/GOG Games/Caesar 4");
  // canonical drops a closing slash, while the entry's closing backslash leaves one in the result,
  // so it is added again.
  EXPECT_EQ(chosen(), fs::canonical(game).string() + "/");
}

// Heroic keeps install paths and titles in separate files, joined by the app number. Of the three
// installed entries one has no title and an unrelated folder, one is a DLC, and the third is the
// game; the first two must not show up.
TEST_F(game_folder_search, finds_gog_games_in_heroics_lists) {
  const fs::path heroic = home() / ".config/heroic";
  const fs::path flatpak = home() / ".var/app/com.heroicgameslauncher.hgl/config/heroic";
  // The folder's name says nothing about the game, so this one is found only if the title from
  // gog_library.json is matched to it.
  const std::string byTitle = makeGame(root() / "Heroic/Spiel 1");
  // The Flatpak installation below has no title list, so here the folder's name has to identify
  // the game.
  const std::string byFolder = makeGame(root() / "Heroic/Caesar 4");
  writeFile(heroic / "gog_store/installed.json",
            R"({"installed": [
  {"platform": "windows", "install_path": ")" +
                (root() / "Heroic/Anderes").string() +
                R"(", "is_dlc": false, "appName": "1207658924"},
  {"platform": "windows", "install_path": ")" +
                byTitle + R"(", "is_dlc": true, "appName": "5"},
  {"platform": "windows", "install_path": ")" +
                byTitle + R"(", "is_dlc": false, "appName": 1207664643}
]})");
  // The app number is a string here and a bare number in the entry above; both forms must be taken
  // as the same game.
  writeFile(heroic / "store_cache/gog_library.json",
            R"({"games": [{"app_name": "1207664643", "title": "Caesar IV", "art_square": ""}]})");
  writeFile(flatpak / "gog_store/installed.json",
            R"({"installed": [{"install_path": ")" + byFolder + R"(", "appName": "1"}]})");

  const std::vector<GameFolderCandidate> lists = from("Heroic");
  ASSERT_EQ(lists.size(), 2u) << ::testing::PrintToString(candidates());
  EXPECT_EQ(lists[0].folder, byTitle);
  EXPECT_EQ(lists[0].note, "GOG-Spiel 1207664643 „Caesar IV“");
  EXPECT_EQ(lists[1].folder, byFolder);
  EXPECT_EQ(chosen(), byTitle);

  // Points to a folder that does not exist, so the first list drops out, while the Flatpak one has
  // a fixed place below the home folder and remains.
  m_variables["XDG_CONFIG_HOME"] = (root() / "anderswo").string();
  EXPECT_EQ(chosen(), byFolder) << "Heroic's own folder follows $XDG_CONFIG_HOME";
}

// Lutris' configurations name prefixes anywhere, its default puts them in
// ~/Games; Bottles keeps one bottle per folder. Each prefix holds an entry, only
// the last one's folder the game: every prefix is searched, in this order.
TEST_F(game_folder_search, searches_the_prefixes_of_lutris_and_bottles) {
  const fs::path flatpakLutris = home() / ".var/app/net.lutris.Lutris";
  // The order of this vector is the expected order of the search. The first three prefixes are
  // known through Lutris configurations, the others through the folders in which they lie.
  const std::vector<fs::path> prefixes{
      root() / "Lutris alt/caesar",
      root() / "Lutris neu/caesar",
      root() / "Lutris Flathub/caesar",
      home() / "Games/caesar-iv",
      home() / ".local/share/bottles/bottles/Caesar",
      home() / ".var/app/com.usebottles.bottles/data/bottles/bottles/Spiele"};
  // The three configurations quote the prefix differently: single quotes, double quotes and none.
  // The last one also starts with ~ and climbs out with "..", so ~/../Lutris Flathub/caesar must
  // end up as the third prefix above.
  writeFile(home() / ".config/lutris/games/caesar-iv-1700000000.yml",
            "game:\n  exe: x.exe\n  prefix: '" + prefixes[0].string() + "'\nsystem: {}\n");
  writeFile(home() / ".local/share/lutris/games/caesar-iv-1700000001.yml",
            "game:\n  prefix: \"" + prefixes[1].string() + "\"\n");
  writeFile(flatpakLutris / "data/lutris/games/caesar-1.yml",
            "game:\n  prefix: ~/../Lutris Flathub/caesar\n");
  for (const fs::path& prefix : prefixes) makePrefix(prefix, gameEntry("C:\\Caesar IV\\"));
  // The first five entries point to folders that do not exist, so the search has to go through all
  // six prefixes to find the game.
  const std::string game = makeGame(prefixes.back() / "drive_c/Caesar IV");

  const std::vector<GameFolderCandidate> entries = from("Deinstallationseintrag des Spiels");
  ASSERT_EQ(entries.size(), prefixes.size()) << ::testing::PrintToString(candidates());
  for (std::size_t i = 0; i < prefixes.size(); ++i) {
    EXPECT_EQ(entries[i].folder, onDriveC(prefixes[i], "Caesar IV/")) << i;
  }
  EXPECT_EQ(chosen(), fs::canonical(game).string() + "/");
}

// A launcher's own configuration names the game's program: the game is found
// there although its prefix holds no uninstall entry (installed by copying, or
// by a setup that wrote none).
TEST_F(game_folder_search, finds_the_game_by_the_program_lutris_or_bottles_names) {
  struct Case {
    const char* what;
    const char* file;  // below the home folder
    const char* text;  // %s: the prefix
  };
  const std::array cases{
      Case{.what = "Lutris, a Windows path",
           .file = ".config/lutris/games/caesar-iv-1700000000.yml",
           .text = "game:\n  exe: C:\\Program Files\\Caesar IV\\CaesarIV.exe\n  prefix: %s\n"},
      Case{.what = "Lutris, a Linux path",
           .file = ".local/share/lutris/games/caesar-iv-1700000001.yml",
           .text = "game:\n  exe: '%s/drive_c/Program Files/Caesar IV/CaesarIV.exe'\n"
                   "  prefix: %s\n"},
      Case{.what = "Bottles",
           .file = ".local/share/bottles/bottles/Caesar/bottle.yml",
           .text = "Name: Caesar\nExternal_Programs:\n  0b2c-77:\n    executable: CaesarIV.exe\n"
                   "    name: Caesar IV\n"
                   "    path: %s/drive_c/Program Files/Caesar IV/CaesarIV.exe\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(home());
    const fs::path file = home() / c.file;
    // A bottle is itself the prefix and keeps bottle.yml inside, so there the prefix is the file's
    // own folder; for Lutris it lies apart from the configuration.
    const fs::path prefix =
        std::string(c.what) == "Bottles" ? file.parent_path() : root() / "Spiele" / "caesar";
    // The Lutris prefix lies outside the home folder and is not removed with it; without this the
    // first case's game would still be there in the second.
    fs::remove_all(root() / "Spiele");
    makePrefix(prefix, "");
    std::string text = c.text;
    // Replaces one %s per round until none is left; the second case has two. It ends because the
    // prefix path holds no %s itself.
    for (std::size_t at; (at = text.find("%s")) != std::string::npos;) {
      text.replace(at, 2, prefix.string());
    }
    writeFile(file, text);
    const std::string game = makeGame(prefix / "drive_c/Program Files/Caesar IV");
    // Both sides are made canonical, because only the folder matters here and not how the
    // configuration spells it. An empty result makes canonical throw, which fails the test too.
    EXPECT_EQ(fs::canonical(chosen()), fs::canonical(game))
        << ::testing::PrintToString(candidates());
  }
}

// The entry in ~/.wine comes first but names a folder that does not exist; the one in Proton's
// prefix works. There is no app manifest, so the Proton registry is the only way to the game.
TEST_F(game_folder_search, a_stale_entry_never_hides_a_working_one) {
  makePrefix(home() / ".wine", gameEntry("C:\\Alt\\Caesar IV\\"));
  const fs::path steam = home() / ".local/share/Steam";
  const auto proton =
      makePrefix(steam / "steamapps/compatdata/16830/pfx", gameEntry("C:\\Caesar IV\\"));
  const std::string game = makeGame(proton / "drive_c/Caesar IV");
  // A prefix that is gone must neither stop the search nor add an entry, so the count below stays
  // at two.
  m_variables["WINEPREFIX"] = (root() / "gelöscht").string();

  const std::vector<GameFolderCandidate> entries = from("Deinstallationseintrag des Spiels");
  ASSERT_EQ(entries.size(), 2u);
  // The stale entry stays first in the list; it is passed over when choosing, not when listing.
  EXPECT_EQ(entries[0].folder, onDriveC(home() / ".wine", "Alt/Caesar IV/"));
  EXPECT_EQ(chosen(), onDriveC(proton, "Caesar IV/"));
}

// Files that a crash, a full disk or a hand edit damaged: each is passed over
// with a note that names it, and the game is still found in the last place.
TEST_F(game_folder_search, passes_over_damaged_files_with_a_note) {
  const fs::path steam = home() / ".local/share/Steam";
  writeFile(steam / "steamapps/libraryfolders.vdf",
            testing::locationFixture("SteamLibraryFoldersCutOff.vdf"));
  writeFile(steam / "steamapps/appmanifest_16830.acf",
            testing::locationFixture("SteamAppManifestWithoutClosingBraces.acf"));
  writeFile(home() / ".config/heroic/gog_store/installed.json",
            testing::locationFixture("HeroicInstalledCutOff.json"));
  writeFile(home() / ".config/lutris/games/caesar-iv-1.yml",
            testing::locationFixture("LutrisGameIndentedWithTab.yml"));
  // Calls makeWinePrefix directly, because makePrefix would put the intact header before the
  // fixture's text.
  testing::makeWinePrefix(home() / ".wine",
                          testing::locationFixture("SystemRegWithoutHeaderLine.reg"));
  // Four null bytes make a user.reg that is not empty and so gets written, but has no header.
  // system.reg beside it is intact, and its entry must still count.
  const auto bottle = makePrefix(home() / ".local/share/bottles/bottles/Caesar",
                                 gameEntry("C:\\Caesar IV\\"), std::string(4, '\0'));
  const std::string game = makeGame(bottle / "drive_c/Caesar IV");

  const std::vector<GameFolderCandidate> all = candidates();
  // Returns the note of the first candidate without a folder whose source contains the text. The
  // fallback text makes a place that is not listed show up in the failure message.
  const auto noteOf = [&all](std::string_view source) {
    for (const GameFolderCandidate& candidate : all) {
      if (candidate.source.find(source) != std::string::npos && candidate.folder.empty()) {
        return candidate.note;
      }
    }
    return std::string("(nicht genannt)");
  };
  EXPECT_EQ(noteOf("Wine-Präfix " + (home() / ".wine").string()),
            "system.reg ist beschädigt (die erste Zeile ist nicht „WINE REGISTRY Version 2“); "
            "übersprungen");
  EXPECT_EQ(noteOf("Steam-Ordner"),
            "steamapps/libraryfolders.vdf ist beschädigt (ein Text endet nicht (das schließende "
            "Anführungszeichen fehlt)); übersprungen");
  EXPECT_EQ(noteOf("Steam-Bibliothek"),
            "appmanifest_16830.acf ist beschädigt (die Datei endet vor der schließenden Klammer "
            "„}“); übersprungen");
  // Only the beginning is compared, since the position of the error and what follows it depend on
  // the fixture and the parser.
  EXPECT_EQ(noteOf("Heroic").rfind("beschädigt (kein gültiges JSON (Fehler bei Byte ", 0), 0u);
  EXPECT_EQ(noteOf("Lutris-Spielkonfiguration")
                .rfind("beschädigt (kein gültiges YAML (Fehler in Zeile ", 0),
            0u)
      << noteOf("Lutris-Spielkonfiguration");
  // A damaged user.reg adds to the note of the entry instead of costing the prefix its place.
  EXPECT_EQ(from("Deinstallationseintrag des Spiels").at(0).note,
            "InstallLocation „C:\\Caesar IV\\“; user.reg ist beschädigt und wird übergangen");
  EXPECT_EQ(chosen(), onDriveC(bottle, "Caesar IV/"));
}

// Bytes of no format at all in every file the search reads.
TEST_F(game_folder_search, reads_files_of_random_bytes_without_harm) {
  std::string noise;
  // A fixed seed gives the same bytes on every run, so a failure can be repeated.
  std::uint32_t state = 12345;
  for (int i = 0; i < 20000; ++i) {
    // Unsigned arithmetic wraps around at 2^32 by definition, which the generator relies on.
    state = state * 1103515245u + 12345u;
    // Takes the top byte, because the low bits of such a generator repeat after short periods.
    noise += static_cast<char>(state >> 24);
  }
  const fs::path steam = home() / ".local/share/Steam";
  for (const fs::path& file :
       {steam / "steamapps/libraryfolders.vdf", steam / "steamapps/appmanifest_16830.acf",
        home() / ".config/heroic/gog_store/installed.json",
        home() / ".config/heroic/store_cache/gog_library.json",
        home() / ".config/lutris/games/x.yml", home() / ".wine/system.reg",
        home() / ".wine/user.reg"}) {
    writeFile(file, noise);
  }
  // With the right first line the reader gets past the header check and has to parse the noise
  // itself. Each cut starts it at another byte. The cuts must stay within the 20000 bytes, as
  // substr throws beyond the end.
  for (std::size_t cut : {0u, 1u, 7u, 100u, 5000u}) {
    writeFile(home() / ".wine/system.reg", "WINE REGISTRY Version 2\n" + noise.substr(cut));
    EXPECT_EQ(chosen(), "");
  }
}

// A prefix in which real Wine wrote the entries with "wine reg add":
// tests/locate/make-wine-prefix.sh.
TEST_F(game_folder_search, reads_the_entries_that_wine_wrote) {
  const char* made = std::getenv("GLUTWACHT_WINE_PREFIX");
  // A variable that is set but empty skips the test just like one that is not set.
  if (made == nullptr || *made == '\0') {
    GTEST_SKIP() << "GLUTWACHT_WINE_PREFIX is not set; make a prefix with "
                    "tests/locate/make-wine-prefix.sh DIR and set it to DIR";
  }
  const fs::path prefix = made;
  m_variables["WINEPREFIX"] = prefix.string();
  const std::string drive = fs::canonical(prefix / "drive_c").string();
  const std::vector<GameFolderCandidate> all = candidates();
  // Searches anywhere in the source, not just at its start, and returns the first match, even if
  // its folder is empty.
  const auto folderFrom = [&all](std::string_view source) {
    for (const GameFolderCandidate& candidate : all) {
      if (candidate.source.find(source) != std::string::npos) return candidate.folder;
    }
    return std::string("(nicht genannt)");
  };
  EXPECT_EQ(folderFrom("des Spiels"), drive + "/Games/Caesar IV/");
  EXPECT_EQ(folderFrom("Steam App 16830"),
            drive + "/Program Files (x86)/Steam/steamapps/common/Caesar IV");
  EXPECT_EQ(folderFrom("GOG-Eintrag 1207664643"), drive + "/GOG Games/Caesar 4");
  // Checks only that the path Steam left in the registry is listed, not which folder comes of it.
  EXPECT_NE(folderFrom("SteamPath"), "(nicht genannt)") << ::testing::PrintToString(all);
}

// "klein" differs from Data/Scenarios in letter case at both levels and still counts. In "Datei"
// the last name is right but belongs to a plain file, which must not count. A closing slash
// changes nothing, and a missing folder gives false.
TEST_F(game_folder_search, matches_the_scenario_folder_ignoring_letter_case) {
  fs::create_directories(root() / "klein/data/SCENARIOS");
  fs::create_directories(root() / "Datei/Data");
  writeFile(root() / "Datei/Data/Scenarios", "kein Ordner");
  EXPECT_TRUE(locate::holdsScenarioFolder((root() / "klein").string()));
  EXPECT_TRUE(locate::holdsScenarioFolder((root() / "klein").string() + "/"));
  EXPECT_FALSE(locate::holdsScenarioFolder((root() / "Datei").string()));
  EXPECT_FALSE(locate::holdsScenarioFolder((root() / "fehlt").string()));
}

// Places that are missing do not become candidates; they are reported by absentPlaces instead. The
// folder found is then the empty string.
TEST_F(game_folder_search, finds_nothing_in_an_empty_home) {
  EXPECT_EQ(candidates(), std::vector<GameFolderCandidate>{});
  EXPECT_EQ(locate::findGameFolder(sources()), "");
}

// Every fixed place of the search that is missing is named, and only those: a
// player who reads locate's list sees where the game was looked for.
TEST_F(game_folder_search, names_every_fixed_place_that_is_missing) {
  const std::string folderOfHome = home().string();
  // A prefix named by the variable counts as a place of its own, so it must be reported when its
  // folder is missing.
  m_variables["WINEPREFIX"] = (root() / "gelöscht").string();
  const std::vector<locate::AbsentPlace> empty = locate::absentPlaces(sources());
  // Compares whole paths as text, so the places must be spelled exactly as they are put together
  // below.
  const auto names = [](const std::vector<locate::AbsentPlace>& places, const std::string& folder) {
    return std::any_of(places.begin(), places.end(), [&folder](const locate::AbsentPlace& place) {
      return place.folder == folder;
    });
  };
  for (const std::string& folder :
       {(root() / "gelöscht").string(), folderOfHome + "/.wine", folderOfHome + "/.steam/steam",
        folderOfHome + "/.local/share/Steam", folderOfHome + "/.config/heroic",
        folderOfHome + "/.config/lutris/games", folderOfHome + "/Games",
        folderOfHome + "/.local/share/bottles/bottles"}) {
    EXPECT_TRUE(names(empty, folder)) << folder << ::testing::PrintToString(empty.size());
  }

  fs::create_directories(folderOfHome + "/.wine");
  fs::create_directories(folderOfHome + "/.local/share/Steam");
  fs::create_directories(folderOfHome + "/Games");
  const std::vector<locate::AbsentPlace> some = locate::absentPlaces(sources());
  // Creating three folders must take exactly three places off the list. They are empty, so it is
  // the folder that counts here and not whether it holds a game.
  EXPECT_EQ(some.size(), empty.size() - 3);
  for (const std::string& folder :
       {folderOfHome + "/.wine", folderOfHome + "/.local/share/Steam", folderOfHome + "/Games"}) {
    EXPECT_FALSE(names(some, folder)) << folder;
  }
  // Steam's two usual folders are separate places: creating ~/.local/share/Steam does not make the
  // missing link count as present.
  EXPECT_TRUE(names(some, folderOfHome + "/.steam/steam"));
  // The search must hand out the same places in the same order as absentPlaces.
  EXPECT_EQ(locate::searchGameFolder(sources()).absent, some);
}

// Without a home folder only $WINEPREFIX is searched, not folders below "/".
TEST_F(game_folder_search, searches_only_wineprefix_without_a_home_folder) {
  const auto prefix = makePrefix(root() / "eigenes", gameEntry("C:\\Caesar IV\\"));
  makeGame(prefix / "drive_c/Caesar IV");
  locate::LocationSources noHome = sources();
  noHome.home.clear();
  // An empty function stands for having no variables at all; the search must cope with it instead
  // of calling it.
  noHome.variable = nullptr;
  EXPECT_EQ(locate::gameFolderCandidates(noHome), std::vector<GameFolderCandidate>{});
  noHome.variable = [&prefix](std::string_view name) {
    return name == "WINEPREFIX" ? prefix.string() : std::string();
  };
  const std::vector<GameFolderCandidate> all = locate::gameFolderCandidates(noHome);
  // Exactly one candidate shows that no place was put together from the empty home path.
  ASSERT_EQ(all.size(), 1u) << ::testing::PrintToString(all);
  EXPECT_EQ(all[0].folder, onDriveC(prefix, "Caesar IV/"));
}

struct NameCase {
  const char* name;
  bool isGame;
};
// The accepted names vary in letter case, marks, and blanks at the ends or between the words. The
// rejected ones show the limits: the whole name has to match, so "Caesar IV Demo" fails, and
// "CaesarIV" fails for want of a gap.
constexpr std::array kNameCases{
    NameCase{.name = "Caesar IV", .isGame = true},
    NameCase{.name = "CAESAR iv", .isGame = true},
    NameCase{.name = "Caesar 4", .isGame = true},
    NameCase{.name = "Caesar™ IV", .isGame = true},
    NameCase{.name = "Caesar® 4 ", .isGame = true},
    NameCase{.name = "  Caesar \t IV", .isGame = true},
    NameCase{.name = "Caesar III", .isGame = false},
    NameCase{.name = "Caesar IV Demo", .isGame = false},
    NameCase{.name = "CaesarIV", .isGame = false},
    NameCase{.name = "Caesar", .isGame = false},
    NameCase{.name = "", .isGame = false},
};

// Calls the name check directly, without files, so that a wrong verdict here can be told apart
// from a fault in reading entries.
TEST(game_name, is_caesar_iv_or_4_in_any_letter_case_and_with_marks) {
  for (const NameCase& c : kNameCases) {
    EXPECT_EQ(locate::search::isGameName(c.name), c.isGame) << c.name;
  }
}

}  // namespace
}  // namespace glutwacht
