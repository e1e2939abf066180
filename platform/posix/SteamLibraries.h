// The Steam library folders that Steam's libraryfolders.vdf lists.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace glutwacht::platform {

// The "path" entries of the libraries in a libraryfolders.vdf, in the file's
// order. Steam writes
//   "libraryfolders" { "0" { "path" "/home/anna/.local/share/Steam" ... } ... }
// and before 2021 wrote each library as "1" "/mnt/games/SteamLibrary" instead;
// both are read. Texts are quoted, with \\ and \" escaped.
std::vector<std::string> steamLibraryFolders(std::string_view libraryFoldersVdf);

}  // namespace glutwacht::platform
