// What the start-up takes from the system: the game's folder, the documents folder, the manual.
#pragma once

#include <functional>
#include <string>

namespace glutwacht {

struct ProgramEnvironment {
  // The game's install folder ("InstallLocation"); empty when not found.
  // May raise Error (a value that is not text).
  std::function<std::string()> readInstallLocation;
  // The player's documents folder, without a trailing separator.
  std::function<std::string()> documentsFolder;
  // The embedded manual, written once to the documents folder; empty when the
  // program carries none (the command-line program).
  std::string manualPdf;
};

// The system's own sources: the registry (or a Wine prefix) and the shell's
// documents folder. `gameFolderOverride`, when not empty, stands in for the registry.
ProgramEnvironment systemEnvironment(const std::string& gameFolderOverride, std::string manualPdf);

}  // namespace glutwacht
