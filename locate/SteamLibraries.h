// What Steam's own files say: the libraries libraryfolders.vdf lists and the
// folder an app manifest (appmanifest_<app>.acf) installs a game in.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace glutwacht::locate {

struct SteamLibraryList {
  std::vector<std::string> folders;
  std::string damage;  // German; when set, folders is empty and the file is not used
};

// The "path" entries of the libraries in a libraryfolders.vdf, in the file's
// order. Steam writes
//   "libraryfolders" { "0" { "path" "/home/anna/.local/share/Steam" ... } ... }
// and before 2021 wrote each library as "1" "/mnt/games/SteamLibrary" instead;
// both are read.
SteamLibraryList steamLibraryFolders(std::string_view libraryFoldersVdf);

struct SteamAppManifest {
  // The game's folder name below steamapps/common; empty when the manifest names none.
  std::string installDir;
  std::string damage;  // German; when set, the manifest is not used
};

// The "installdir" of an app manifest: "AppState" { "appid" "…" "installdir" "…" }.
// A name that would lead out of steamapps/common (a separator, "." or "..") counts
// as damage.
SteamAppManifest steamAppManifest(std::string_view acf);

}  // namespace glutwacht::locate
