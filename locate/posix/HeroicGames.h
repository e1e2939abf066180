// The GOG games that the Heroic Games Launcher has installed, and their titles.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace glutwacht::locate {

struct HeroicGame {
  std::string appName;  // GOG's number of the game
  std::string installPath;
};

struct HeroicInstalled {
  std::vector<HeroicGame> games;
  std::string damage;  // German; when set, games is empty and the file is not used
};

// The games of gog_store/installed.json, DLCs left out:
//   {"installed": [{"appName": "1207658924", "install_path": "/home/anna/Games/Heroic/…",
//                   "platform": "windows", "is_dlc": false, …}]}
HeroicInstalled heroicInstalledGames(std::string_view installedJson);

struct HeroicTitles {
  std::vector<std::pair<std::string, std::string>> titles;  // GOG's number, title
  std::string damage;                                       // German
};

// The titles in Heroic's cache of the GOG library (store_cache/gog_library.json,
// gog_store/library.json before Heroic 2.5): {"games": [{"app_name": …, "title": …}]}.
HeroicTitles heroicGameTitles(std::string_view libraryJson);

}  // namespace glutwacht::locate
