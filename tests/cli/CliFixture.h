// A game folder built in code, the shipped sample game, and the command-line program run as a
// function.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "locate/GameFolderSearch.h"
#include "support/GameFiles.h"
#include "support/Sandbox.h"

namespace glutwacht::testing {

// A script in the game's style with the four anchors in the usual order, as lines.
std::vector<std::string> editableScriptLines();
// The same script after a first edit with these switches (true: that kind of
// event switched off): fire, god, plague, weather.
std::vector<std::string> editedScriptLines(bool noFire, bool noGod, bool noPain, bool noWeather);
// Lines joined with CR LF, ending in one.
std::string joinLines(const std::vector<std::string>& lines);
// An editable script of at least `bytes` bytes, the length in comment lines
// of the mission's Run method, as a large scenario's script has its code there.
std::string largeEditableScript(std::size_t bytes);

struct CliResult {
  int status = -1;
  std::string out;
  std::string err;
};

class CliTest : public Sandbox {
 protected:
  CliTest();

  // Runs the program with `--game-folder` set to the game folder, then `arguments`.
  CliResult runOnGame(std::vector<std::string> arguments);
  // Runs the program with exactly `arguments`; the registry gives `registryEntry`.
  CliResult run(const std::vector<std::string>& arguments);

  // Writes Data/Scenarios/<base>.cs with its .scn and _Color.dds.
  void addScenario(std::string_view baseName, std::string_view script);
  std::string scenario(std::string_view name) const;  // relative path of a scenario file
  std::string backup(std::string_view name) const;    // relative path in the backup store
  // Copies the shipped sample game over the game folder. False when it is not there.
  bool copyDemoGame();

  std::string gameFolder;                         // absolute, as given on the command line
  std::string registryEntry;                      // what the registry gives without --game-folder
  std::vector<locate::AbsentPlace> absentPlaces;  // the places the search found missing
  bool rememberedFolder = false;                  // the window kept a folder the player chose
  std::string input;                              // what the player types
  bool inputIsTerminal = false;
  // How long apply and restore wait for another program's lock.
  std::chrono::milliseconds lockPatience{100};
  int outputColumns = 0;  // standard output is a terminal this wide; 0: it is none
  bool errorIsTerminal = false;
  bool outputFails = false;  // standard output takes nothing, as a full disk
};

}  // namespace glutwacht::testing
