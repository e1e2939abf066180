// The places a system offers to the game-folder search, and the helpers each
// system implements for it. Only the search and its tests use this header.
#pragma once

#include <array>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "locate/GameFolderSearch.h"
#include "locate/RegistryTerms.h"
#include "platform/Error.h"

namespace glutwacht::locate::search {

// The game's numbers on Steam: 16830, and 517810, under which Steam's catalogue
// lists the re-release installed in "Caesar 4". Both are looked for; a number
// that is not the game's costs one file test.
inline constexpr std::array<std::string_view, 2> kSteamAppIds{"16830", "517810"};

// Whether a launcher's or installer's name for a game is this game's: "Caesar IV"
// or "Caesar 4", ignoring letter case, blanks around and between the words and
// the marks ™, ® and ©.
bool isGameName(std::string_view name);

// The environment variable's value as the sources give it; empty when unset.
std::string variable(const LocationSources& sources, std::string_view name);

// A name or path in German quotation marks: „Caesar 4“.
std::string inQuotes(std::string_view text);

// A Windows path of a registry as a path of this system; empty when it has none.
using PathMapper = std::function<std::string(std::string_view windowsPath)>;

// A registry as a place offers it: null with a problem when it could not be
// read; a problem beside a registry is a part of it that could not be read.
struct OpenedRegistry {
  std::shared_ptr<const Registry> registry;
  std::optional<Problem> problem;
};

// A registry to search: the system's own, or a Wine prefix's.
struct RegistryPlace {
  std::string name;                      // German: "Registry", "Wine-Präfix /home/anna/.wine"
  std::function<OpenedRegistry()> open;  // raises nothing
  PathMapper nativePath;
};

// A Steam folder found without the registry (Linux: in the home folder).
struct SteamFolder {
  std::string folder;
  PathMapper nativePath;  // for the library paths its libraryfolders.vdf lists
};

struct SearchPlaces {
  std::vector<RegistryPlace> registries;
  std::vector<SteamFolder> steamFolders;
  std::vector<GameFolderCandidate> gogLaunchers;    // Heroic's lists, read already
  std::vector<GameFolderCandidate> programFolders;  // launchers' games, by their program
  std::vector<GameFolderCandidate> unreadable;      // places that could not be read
};

// Every candidate in the search's order: the folder given and the one remembered,
// then what the system's places name.
std::vector<GameFolderCandidate> candidatesIn(const LocationSources& sources,
                                              const SearchPlaces& places);

// --- Implemented once per system.

// `folder` followed by `names`, each found ignoring ASCII letter case on Linux
// where it does not exist as written (kept as written when found in neither way).
std::string inFolder(const std::string& folder, std::initializer_list<std::string_view> names);

// A text that is equal for two names of one existing folder (links, letter case on
// Windows), for passing over a folder reached twice.
std::string folderIdentity(const std::string& folder);

}  // namespace glutwacht::locate::search
