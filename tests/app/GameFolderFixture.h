// A small game folder built in code: scripts, scenario files and DXT1 maps.
#pragma once

#include <string>
#include <string_view>

#include "RecordingDialogs.h"
#include "app/MainModel.h"
#include "support/Sandbox.h"

namespace glutwacht::testing {

// An editable script in the game's style, with the four anchors in the usual order.
std::string editableScript();
// The bytes of a DDS file of width x height filled with one colour's DXT1 blocks.
std::string ddsFile(int width, int height, std::string_view fourCharacterCode = "DXT1");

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

 private:
  std::unique_ptr<MainModel> m_model;
};

}  // namespace glutwacht::testing
