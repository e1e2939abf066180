// The start-up's sources on this system: the places the game may lie, and the documents folder.
#include "app/ProgramEnvironment.h"

#include <utility>

#include "platform/DocumentsFolder.h"
#include "platform/GameFolderSearch.h"
#include "platform/RememberedGameFolder.h"
#include "service/GameSession.h"

namespace glutwacht {

ProgramEnvironment systemEnvironment(const std::string& gameFolderOverride, std::string manualPdf) {
  ProgramEnvironment environment;
  if (gameFolderOverride.empty()) {
    environment.readInstallLocation = [] {
      return installLocationFrom(platform::searchGameFolder(platform::systemLocationSources({})));
    };
  } else {
    environment.readInstallLocation = [gameFolderOverride] { return gameFolderOverride; };
  }
  environment.rememberGameFolder = [](const std::string& folder) {
    platform::rememberGameFolder(folder);
  };
  environment.documentsFolder = [] { return platform::documentsFolder(); };
  environment.manualPdf = std::move(manualPdf);
  return environment;
}

}  // namespace glutwacht
