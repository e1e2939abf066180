// The game-folder fixture for the window model's tests.
#include "GameFolderFixture.h"

namespace glutwacht::testing {
GameFolderTest::GameFolderTest() {
  installLocation = path("Caesar IV");
  documents = path("Dokumente");
  std::filesystem::create_directories(root() / "Dokumente");
  std::filesystem::create_directories(root() / "Caesar IV" / "Data" / "Scenarios");
}

std::string GameFolderTest::scenarioFile(std::string_view name) const {
  return "Caesar IV/Data/Scenarios/" + std::string(name);
}

void GameFolderTest::addScenario(std::string_view baseName, std::string_view script) {
  const std::string base(baseName);
  write(scenarioFile(base + ".cs"), script);
  write(scenarioFile(base + ".scn"), "C4SCN");
  write(scenarioFile(base + "_Color.dds"), ddsFile(8, 8));
}

StartupResult GameFolderTest::startModel() {
  ProgramEnvironment environment;
  environment.readInstallLocation = [this] { return installLocation; };
  environment.rememberGameFolder = [this](const std::string& folder) {
    remembered.push_back(folder);
  };
  environment.documentsFolder = [this] { return documents; };
  environment.manualPdf = manual;
  m_model = std::make_unique<MainModel>(dialogs, environment);
  return m_model->FormCreate();
}

}  // namespace glutwacht::testing
