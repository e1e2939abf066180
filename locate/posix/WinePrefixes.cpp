// The Wine and Proton prefixes in which the game may be installed.
#include "locate/posix/WinePrefixes.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <unordered_set>

#include "locate/GameFolderPlaces.h"
#include "locate/GameLocation.h"
#include "locate/SteamLibraries.h"
#include "locate/posix/LutrisGames.h"
#include "locate/posix/WinePath.h"
#include "locate/posix/WineRegistry.h"
#include "platform/Error.h"
#include "platform/FileSystem.h"
#include "platform/posix/HomeFolder.h"
#include "text/Catalog.h"

namespace glutwacht::locate::wine {
namespace {

namespace fs = std::filesystem;

// The folder's subfolders, sorted by name so that every run searches them in one order.
std::vector<std::string> subfolders(const std::string& folder) {
  // A folder that is missing or cannot be opened gives an empty list: the error_code form of the
  // iterator then starts at its end instead of throwing. A link to a folder counts as a folder.
  std::vector<std::string> names;
  std::error_code error;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
    if (entry.is_directory(error)) names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  std::vector<std::string> folders;
  for (const std::string& name : names) folders.push_back(folder + "/" + name);
  return folders;
}

// Proton keeps one prefix per game, named by the game's number on Steam.
std::vector<std::string> protonPrefixes(const std::string& library) {
  // Sorted by number, not by text: 900 comes before 1000, though "1000" sorts before "900". A name
  // that does not start with a number counts as 0 and comes first; equal numbers are ordered by
  // path.
  std::vector<std::pair<unsigned long long, std::string>> games;
  std::error_code error;
  for (const fs::directory_entry& entry :
       fs::directory_iterator(library + "/steamapps/compatdata", error)) {
    const std::string name = entry.path().filename().string();
    // Whether pfx exists is not checked here; winePrefixes drops the candidates that are no
    // folders.
    games.emplace_back(std::strtoull(name.c_str(), nullptr, 10), entry.path().string() + "/pfx");
  }
  std::sort(games.begin(), games.end());
  std::vector<std::string> prefixes;
  for (auto& game : games) prefixes.push_back(std::move(game.second));
  return prefixes;
}

// Puts each Steam folder before the libraries it lists. The result may hold missing folders and
// duplicates, which do no harm because winePrefixes filters the prefixes made from it.
std::vector<std::string> steamLibraries(const std::string& home) {
  std::vector<std::string> libraries;
  for (const std::string& root : steamFolders(home)) {
    libraries.push_back(root);
    for (std::string& library :
         steamLibraryFolders(platform::readSmallFile(root + "/steamapps/libraryfolders.vdf").text)
             .folders) {
      libraries.push_back(std::move(library));
    }
  }
  return libraries;
}

// substr(1) keeps the slash: "~/Games" with the home /home/anna becomes /home/anna/Games. Another
// user's home, as in "~otto/Games", is left as written.
std::string expandedHome(const std::string& path, const std::string& home) {
  if (path == "~") return home;
  if (path.rfind("~/", 0) == 0) return home + path.substr(1);
  return path;
}

// A program's path as a launcher writes it: a Linux path, or a Windows path
// ("C:\\...") in the game's prefix.
std::string programPath(const std::string& written, const std::string& prefix,
                        const std::string& home) {
  const bool windows = written.size() > 2 && written[1] == ':';
  if (!windows) return expandedHome(written, home);
  // Without a prefix there are no drive links to follow, so a Windows path gives empty text, which
  // addProgramFolder then ignores.
  return prefix.empty() ? std::string() : unixPathInPrefix(prefix, written);
}

void addProgramFolder(const std::string& source, const std::string& program, WinePrefixList& list) {
  const std::size_t slash = program.rfind('/');
  // Skips an empty path, a bare file name and a program directly in the root. From /g/Caesar
  // IV/CaesarIV.exe the folder is /g/Caesar IV and the note names CaesarIV.exe.
  if (slash == std::string::npos || slash == 0) return;
  list.programFolders.push_back(
      {.source = source,
       .folder = program.substr(0, slash),
       .note = format(tr("Ordner des Programms %1"), {program.substr(slash + 1)})});
}

// Each of Lutris' game configurations names its game's prefix; games installed
// with Lutris' defaults have their prefix in ~/Games/<game>.
void addLutrisPrefixes(const LocationSources& sources, WinePrefixList& list,
                       std::vector<std::string>& candidates) {
  const std::string& home = sources.home;
  for (const std::string& folder : lutrisConfigurationFolders(sources)) {
    std::vector<std::string> files;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
      if (entry.path().extension() == ".yml") files.push_back(entry.path().string());
    }
    // A directory is listed in no fixed order; sorting keeps the order of the search, and so the
    // prefix that wins, the same from run to run.
    std::sort(files.begin(), files.end());
    for (const std::string& file : files) {
      const platform::SmallFile text = platform::readSmallFile(file);
      const LutrisPrefix prefix = lutrisGamePrefix(text.text);
      // A problem in reading comes before damage in the YAML, because the parser's verdict means
      // little when the text could not be read. Either one skips this file alone and is reported
      // in list.unreadable.
      const std::string problem = text.problem ? inSentence(*text.problem)
                                  : prefix.damage.empty()
                                      ? std::string()
                                      : format(tr("beschädigt (%1)"), {prefix.damage});
      if (!problem.empty()) {
        list.unreadable.push_back({.source = format(tr("Lutris-Spielkonfiguration %1"), {file}),
                                   .folder = {},
                                   .note = format(tr("%1; übersprungen"), {problem})});
      } else {
        // Expanded before both uses: programPath looks for dosdevices below this folder, and the
        // file system does not know "~".
        const std::string prefixFolder = expandedHome(prefix.prefix, home);
        if (!prefixFolder.empty()) candidates.push_back(prefixFolder);
        // Done without a prefix as well, since an exe written as a Linux path can be found without
        // one.
        addProgramFolder(format(tr("Lutris-Spielkonfiguration %1"), {file}),
                         programPath(prefix.exe, prefixFolder, home), list);
      }
    }
  }
  for (std::string& folder : subfolders(home + "/Games")) {
    // ~/Games may hold folders that are no prefixes; system.reg, the file installLocationInPrefix
    // reads, tells them apart.
    if (fs::exists(folder + "/system.reg")) candidates.push_back(std::move(folder));
  }
}

void addBottles(const LocationSources& sources, WinePrefixList& list,
                std::vector<std::string>& candidates) {
  // A bottle is itself the Wine prefix, so it serves to map the Windows paths in its own
  // bottle.yml. A damaged bottle.yml yields no programs, yet the bottle stays a candidate.
  for (const std::string& bottles : bottlesFolders(sources)) {
    for (std::string& bottle : subfolders(bottles)) {
      const std::string config = bottle + "/bottle.yml";
      for (const std::string& program : bottlePrograms(platform::readSmallFile(config).text)) {
        addProgramFolder("Bottles: " + config, programPath(program, bottle, sources.home), list);
      }
      // Must come after the loop above, which still needs the name that is moved away here.
      candidates.push_back(std::move(bottle));
    }
  }
}

}  // namespace

std::vector<std::string> lutrisConfigurationFolders(const LocationSources& sources) {
  const std::string& home = sources.home;
  // Flatpak gives an app its own configuration and data folders below ~/.var/app, so these two
  // paths do not follow the XDG variables.
  const std::string flatpak = home + "/.var/app/net.lutris.Lutris";
  return {platform::xdgFolder(search::variable(sources, "XDG_CONFIG_HOME"), home, "/.config") +
              "/lutris/games",
          platform::xdgFolder(search::variable(sources, "XDG_DATA_HOME"), home, "/.local/share") +
              "/lutris/games",
          flatpak + "/config/lutris/games", flatpak + "/data/lutris/games"};
}

std::vector<std::string> bottlesFolders(const LocationSources& sources) {
  return {platform::xdgFolder(search::variable(sources, "XDG_DATA_HOME"), sources.home,
                              "/.local/share") +
              "/bottles/bottles",
          sources.home + "/.var/app/com.usebottles.bottles/data/bottles/bottles"};
}

// The order counts: where two of these lead to the same folder, winePrefixes keeps the prefix
// under the earlier name. None is checked for existence here.
std::vector<std::string> steamFolders(const std::string& home) {
  return {home + "/.steam/steam", home + "/.local/share/Steam",
          home + "/.var/app/com.valvesoftware.Steam/.local/share/Steam",
          home + "/snap/steam/common/.local/share/Steam"};
}

// Collects candidates in search order first and filters them together at the end, so the sources
// need not check for duplicates. The Lutris and Bottles steps also write programFolders and
// unreadable straight into list; the filter does not touch those.
WinePrefixList winePrefixes(const LocationSources& sources) {
  WinePrefixList list;
  std::vector<std::string> candidates;
  if (std::string prefix = search::variable(sources, "WINEPREFIX"); !prefix.empty()) {
    candidates.push_back(std::move(prefix));
  }
  // With an empty home the paths below would start at the root, so $WINEPREFIX is then the one
  // source left.
  if (!sources.home.empty()) {
    candidates.push_back(sources.home + "/.wine");
    for (const std::string& library : steamLibraries(sources.home)) {
      for (std::string& prefix : protonPrefixes(library)) candidates.push_back(std::move(prefix));
    }
    addLutrisPrefixes(sources, list, candidates);
    addBottles(sources, list, candidates);
  }

  // Steam's folders are often links to one another and a library lists itself,
  // so one prefix turns up under several names; the first name stays.
  std::unordered_set<std::string> seen;
  for (std::string& candidate : candidates) {
    std::error_code error;
    // canonical resolves links and fails for a path that does not exist, so one call both drops
    // missing candidates and gives the key for comparing the rest.
    const fs::path folder = fs::canonical(candidate, error);
    if (error || !fs::is_directory(folder, error)) continue;
    if (!seen.insert(folder.string()).second) continue;
    // Keeps the name as found, not the resolved one, so messages and results show the path the
    // player knows.
    list.prefixes.push_back(std::move(candidate));
  }
  return list;
}

std::string installLocationInPrefix(const std::string& prefix) {
  // The entry is looked up under LocalMachine alone, so system.reg is the one file read.
  const PrefixRegistry registry(platform::readSmallFile(prefix + "/system.reg").text, {});
  const RegistryText location =
      readRegistryText(registry, RegistryRoot::LocalMachine, RegistryView::Bits32, kUninstallKey,
                       kInstallLocationValue);
  // Raised instead of returning empty text, which readInstallLocation would take for a prefix
  // without the game and pass over.
  if (location.kind == RegistryText::Kind::NotText) {
    throw Error(std::string(tr(kInvalidInstallLocationType)));
  }
  // A missing entry and a path that cannot be mapped look the same to the caller, which goes on to
  // the next prefix. A mapped folder is returned without a check that it exists.
  return location.text.empty() ? std::string() : unixPathInPrefix(prefix, location.text);
}

}  // namespace glutwacht::locate::wine
