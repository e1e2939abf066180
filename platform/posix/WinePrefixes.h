// The Wine and Proton prefixes in which the game may be installed.
#pragma once

#include <string>
#include <vector>

namespace glutwacht::platform::wine {

// The existing prefix folders, each once, in the order they are searched:
// $WINEPREFIX, ~/.wine, then the Proton prefix of every Steam game
// (steamapps/compatdata/<game>/pfx, by the game's number) in the Steam folders
// ~/.steam/steam, ~/.local/share/Steam and that of Flathub's Steam, each followed
// by the libraries its steamapps/libraryfolders.vdf lists.
std::vector<std::string> winePrefixCandidates();

// What the game's uninstall entry in the prefix's system.reg says, mapped into the
// prefix's file system. The game is a 32-bit program, so its entry lives in the
// registry's 32-bit view: in a 64-bit prefix that is the key below
// Software\Wow6432Node, and only that key is read, as a 32-bit program on 64-bit
// Windows sees only that one; in a 32-bit prefix it is the plain key.
// Empty when the prefix has no such entry or its path cannot be mapped.
// Raises Error "Ungültiger Datentyp für 'InstallLocation'" as readInstallLocation.
std::string installLocationInPrefix(const std::string& prefix);

}  // namespace glutwacht::platform::wine
