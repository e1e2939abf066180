// Finding the game's folder wherever players have it: the folder given or chosen
// earlier, the game's uninstall entry, Steam, GOG, and the Wine and Proton
// prefixes of Linux' game launchers.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "locate/RegistryTerms.h"

namespace glutwacht::locate {

// One place searched, in German for the player: where it came from, the folder
// it names (empty when it names none) and what was found there or why it was
// passed over.
struct GameFolderCandidate {
  std::string source;
  std::string folder;
  std::string note;

  bool operator==(const GameFolderCandidate&) const = default;
};

// What the search reads of the system. systemLocationSources() fills it from the
// running system; tests give their own.
struct LocationSources {
  std::string gameFolderOption;  // --game-folder; empty when not given
  std::string rememberedFolder;  // the folder the player chose earlier; empty when none
  std::string rememberedNote;    // why a kept folder was not read; empty when none
  // POSIX: the home folder (without trailing separator) and the environment, for
  // $WINEPREFIX, $XDG_CONFIG_HOME and $XDG_DATA_HOME (empty text when unset).
  std::string home;
  std::function<std::string(std::string_view name)> variable;
  // Windows: the registry to read; nullptr reads none.
  const Registry* registry = nullptr;
};

// The sources of the running system, with the folder given on the command line.
LocationSources systemLocationSources(std::string gameFolderOption);

// Every place in the order it is tried:
//  1. the folder given (--game-folder), then the folder the player chose earlier;
//  2. the game's uninstall entry, in the registry or in each Wine/Proton prefix;
//  3. Steam: each Steam folder with the libraries its libraryfolders.vdf lists and
//     the game's app manifest in each, then the uninstall entries "Steam App …";
//  4. GOG: the GOG entries of the registry whose game name is the game's, Heroic's
//     list of installed GOG games, then uninstall entries named like the game;
//  5. prefixes that could not be read (a damaged Lutris game configuration).
// On Linux the prefixes are $WINEPREFIX, ~/.wine, every Proton prefix of every
// Steam library, Lutris' and Bottles' prefixes. A damaged file is passed over with
// a note; nothing here raises.
std::vector<GameFolderCandidate> gameFolderCandidates(const LocationSources& sources);

// Whether `folder` holds Data\Scenarios; on Linux the two names match ignoring
// ASCII letter case, as Windows paths inside a Wine prefix do.
bool holdsScenarioFolder(const std::string& folder);

// The index of the first candidate whose folder holds Data\Scenarios; nullopt when none does.
std::optional<std::size_t> firstGameFolder(const std::vector<GameFolderCandidate>& candidates);

// A place the search looks at on every system of its kind that this one lacks:
// what it is, in German, and where it would be.
struct AbsentPlace {
  std::string what;
  std::string folder;

  bool operator==(const AbsentPlace&) const = default;
};

// The fixed places of this system's search (Linux: ~/.wine, Steam's, Heroic's,
// Lutris' and Bottles' folders) that do not exist here, in the search's order.
// Windows has none: its places are registry keys, listed as candidates.
std::vector<AbsentPlace> absentPlaces(const LocationSources& sources);

// The search as the command-line program's locate shows it.
struct GameFolderSearch {
  std::vector<GameFolderCandidate> candidates;
  std::optional<std::size_t> chosen;  // index into candidates
  std::vector<AbsentPlace> absent;
};
GameFolderSearch searchGameFolder(const LocationSources& sources);

// The game's folder for the start-up: the folder given or remembered when it holds
// Data\Scenarios (nothing else is read then), otherwise the first candidate that
// does. Empty when none does.
std::string findGameFolder(const LocationSources& sources);

}  // namespace glutwacht::locate
