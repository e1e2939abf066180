// A small game folder built in code: scripts, scenario files and DXT1 maps.
#pragma once

#include <string>
#include <string_view>

#include "app/MainModel.h"
#include "support/GameFiles.h"
#include "support/RecordingDialogs.h"
#include "support/Sandbox.h"

namespace glutwacht::testing {

class GameFolderTest : public Sandbox {
 protected:
  GameFolderTest();

  // Writes Data/Scenarios/<name>.cs with its .scn and _Color.dds.
  void addScenario(std::string_view baseName, std::string_view script);
  std::string scenarioFile(std::string_view name) const;  // relative path under the game folder
  std::string readScenario(std::string_view name) const { return read(scenarioFile(name)); }

  StartupResult startModel();  // creates the model and runs FormCreate
  MainModel& model() { return *m_model; }
  const MainWindowState& state() const { return m_model->state(); }

  RecordingDialogs dialogs;
  std::string installLocation;  // what the registry gives
  std::string documents;        // the documents folder
  std::string manual = "%PDF-1.4 manual";
  std::vector<std::string> remembered;  // the folders the model asked to keep

 private:
  std::unique_ptr<MainModel> m_model;
};

}  // namespace glutwacht::testing
