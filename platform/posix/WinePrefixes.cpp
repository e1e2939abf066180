// The Wine and Proton prefixes in which the game may be installed.
#include "platform/posix/WinePrefixes.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "platform/posix/HomeFolder.h"
#include "platform/posix/SteamLibraries.h"

namespace glutwacht::platform::wine {
namespace {

namespace fs = std::filesystem;

// Proton keeps one prefix per game, named by the game's number on Steam.
std::vector<std::string> protonPrefixes(const std::string& library) {
  std::vector<std::pair<unsigned long long, std::string>> games;
  std::error_code error;
  for (const fs::directory_entry& entry :
       fs::directory_iterator(library + "/steamapps/compatdata", error)) {
    const std::string name = entry.path().filename().string();
    games.emplace_back(std::strtoull(name.c_str(), nullptr, 10), entry.path().string() + "/pfx");
  }
  std::sort(games.begin(), games.end());
  std::vector<std::string> prefixes;
  for (auto& game : games) prefixes.push_back(std::move(game.second));
  return prefixes;
}

std::vector<std::string> steamLibraries(const std::string& home) {
  std::vector<std::string> libraries;
  for (const char* steam : {"/.steam/steam", "/.local/share/Steam",
                            "/.var/app/com.valvesoftware.Steam/.local/share/Steam"}) {
    const std::string root = home + steam;
    libraries.push_back(root);
    for (std::string& library :
         steamLibraryFolders(readTextFileQuietly(root + "/steamapps/libraryfolders.vdf"))) {
      libraries.push_back(std::move(library));
    }
  }
  return libraries;
}

}  // namespace

std::vector<std::string> winePrefixCandidates() {
  std::vector<std::string> candidates;
  if (const char* prefix = std::getenv("WINEPREFIX"); prefix != nullptr && *prefix != '\0') {
    candidates.emplace_back(prefix);
  }
  const std::string home = homeFolder();
  candidates.push_back(home + "/.wine");
  for (const std::string& library : steamLibraries(home)) {
    for (std::string& prefix : protonPrefixes(library)) candidates.push_back(std::move(prefix));
  }

  // Steam's folders are often links to one another and a library lists itself,
  // so one prefix turns up under several names; the first name stays.
  std::vector<std::string> prefixes;
  std::vector<fs::path> seen;
  for (std::string& candidate : candidates) {
    std::error_code error;
    const fs::path folder = fs::canonical(candidate, error);
    if (error || !fs::is_directory(folder, error)) continue;
    if (std::find(seen.begin(), seen.end(), folder) != seen.end()) continue;
    seen.push_back(folder);
    prefixes.push_back(std::move(candidate));
  }
  return prefixes;
}

}  // namespace glutwacht::platform::wine
