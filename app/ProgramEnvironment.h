// What the start-up takes from the system: the game's folder, the documents folder, the manual.
#pragma once

#include <functional>
#include <string>

namespace glutwacht {

struct ProgramEnvironment {
  // The game's install folder: the folder given, or the first place players
  // keep the game that holds its scenario folder (see installLocationFrom);
  // empty when no place names a folder.
  std::function<std::string()> readInstallLocation;
  // Keeps the folder the player chose, for the next start; none keeps nothing.
  // May raise Error with the system's reason.
  std::function<void(const std::string& folder)> rememberGameFolder;
  // The player's documents folder, without a trailing separator.
  std::function<std::string()> documentsFolder;
  // The embedded manual, written once to the documents folder; empty when the
  // program carries none (the command-line program).
  std::string manualPdf;
};

// The system's own sources: every place players keep the game (the registry,
// Steam, GOG, Wine and Proton prefixes, the folder chosen earlier) and the
// shell's documents folder. `gameFolderOverride`, when not empty, is the
// player's word and stands in for the search.
ProgramEnvironment systemEnvironment(const std::string& gameFolderOverride, std::string manualPdf);

}  // namespace glutwacht
