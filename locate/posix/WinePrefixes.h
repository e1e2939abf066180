// The Wine and Proton prefixes in which the game may be installed.
#pragma once

#include <string>
#include <vector>

#include "locate/GameFolderSearch.h"

namespace glutwacht::locate::wine {

// The Steam folders of a home folder: ~/.steam/steam, ~/.local/share/Steam, and
// those of Flathub's and Snap's Steam.
std::vector<std::string> steamFolders(const std::string& home);

// The folders that hold Lutris' game configurations (*.yml): below its
// configuration folder, since version 0.5.15 below its data folder, and both of
// Flathub's Lutris.
std::vector<std::string> lutrisConfigurationFolders(const LocationSources& sources);

// The folders that hold Bottles' bottles, native and Flathub's.
std::vector<std::string> bottlesFolders(const LocationSources& sources);

struct WinePrefixList {
  std::vector<std::string> prefixes;
  // The folders of the programs that Lutris' game configurations (game.exe)
  // and Bottles' bottles (External_Programs) name: a game found there needs no
  // uninstall entry in its prefix.
  std::vector<GameFolderCandidate> programFolders;
  std::vector<GameFolderCandidate> unreadable;  // Lutris configurations that could not be read
};

// The existing prefix folders, each once, in the order they are searched:
// $WINEPREFIX, ~/.wine, the Proton prefix of every Steam game
// (steamapps/compatdata/<game>/pfx, by the game's number) in each Steam folder
// followed by the libraries its steamapps/libraryfolders.vdf lists, the prefixes
// that Lutris' game configurations name and those of its default folder ~/Games,
// then Bottles' bottles (native and Flathub's).
WinePrefixList winePrefixes(const LocationSources& sources);

// What the game's uninstall entry in the prefix's system.reg says, mapped into the
// prefix's file system. The game is a 32-bit program, so its entry lives in the
// registry's 32-bit view: in a 64-bit prefix that is the key below
// Software\Wow6432Node, and only that key is read, as a 32-bit program on 64-bit
// Windows sees only that one; in a 32-bit prefix it is the plain key.
// Empty when the prefix has no such entry or its path cannot be mapped.
// Raises Error "Ungültiger Datentyp für 'InstallLocation'" as readInstallLocation.
std::string installLocationInPrefix(const std::string& prefix);

}  // namespace glutwacht::locate::wine
