// The start-up's sources on this system: the registry (or a Wine prefix) and the documents folder.
#include "app/ProgramEnvironment.h"

#include <utility>

#include "platform/DocumentsFolder.h"
#include "platform/GameLocation.h"

namespace glutwacht {

ProgramEnvironment systemEnvironment(const std::string& gameFolderOverride, std::string manualPdf) {
  ProgramEnvironment environment;
  if (gameFolderOverride.empty()) {
    environment.readInstallLocation = [] { return platform::readInstallLocation(); };
  } else {
    environment.readInstallLocation = [gameFolderOverride] { return gameFolderOverride; };
  }
  environment.documentsFolder = [] { return platform::documentsFolder(); };
  environment.manualPdf = std::move(manualPdf);
  return environment;
}

}  // namespace glutwacht
