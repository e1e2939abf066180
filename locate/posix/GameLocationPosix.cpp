// Finds the game's install folder in the registry of the Wine or Proton prefix it runs in.
#include "locate/GameFolderSearch.h"
#include "locate/GameLocation.h"
#include "locate/posix/WinePrefixes.h"

namespace glutwacht::locate {

// The first prefix whose entry gives a folder wins; a prefix whose entry holds
// another type than text ends the search with the error, as on Windows.
std::string readInstallLocation() {
  for (const std::string& prefix : wine::winePrefixes(systemLocationSources({})).prefixes) {
    if (std::string folder = wine::installLocationInPrefix(prefix); !folder.empty()) return folder;
  }
  return {};
}

}  // namespace glutwacht::locate
