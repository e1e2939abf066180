// The start-up's sources on this system: the places the game may lie, and the documents folder.
#include "app/ProgramEnvironment.h"

#include <memory>
#include <utility>

#include "app/Texts.h"
#include "locate/GameFolderSearch.h"
#include "locate/RememberedGameFolder.h"
#include "platform/DocumentsFolder.h"
#include "platform/Error.h"
#include "service/GameSession.h"

namespace glutwacht {

ProgramEnvironment systemEnvironment(const std::string& gameFolderOverride, std::string manualPdf) {
  ProgramEnvironment environment;
  if (gameFolderOverride.empty()) {
    environment.readInstallLocation = [] {
      return installLocationFrom(locate::searchGameFolder(locate::systemLocationSources({})));
    };
  } else {
    environment.readInstallLocation = [gameFolderOverride] { return gameFolderOverride; };
  }
  environment.rememberGameFolder = [](const std::string& folder) {
    locate::rememberGameFolder(folder);
  };
  environment.documentsFolder = [] { return platform::documentsFolder(); };
  environment.manualPdf = std::move(manualPdf);
  return environment;
}

std::unique_ptr<TemporaryDemoGame> copyDemoGame(Dialogs& dialogs) {
  try {
    return std::make_unique<TemporaryDemoGame>();
  } catch (const Error& error) {
    dialogs.show({MessageKind::Error, std::string(tr(texts::kErrorCaption)), error.what()});
    return nullptr;
  }
}

}  // namespace glutwacht
