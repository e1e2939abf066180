// What the window shows for one selected script, read off the model for printing.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/Dialogs.h"
#include "app/MainModel.h"
#include "cli/ConsoleDialogs.h"

namespace glutwacht::cli {

struct ScriptReport {
  std::string script;
  std::string kind;                // the campaign label
  std::optional<EditState> state;  // none when the selection ended on an error
  EventToggles toggles;
  LineRegisters registers;
  bool original = false;              // a pristine copy is in the backup store
  bool settingsShown = false;         // the settings panel: both companion files exist
  bool applicable = false;            // the apply button can be used
  std::vector<std::string> problems;  // the window's texts, one line each
};

// Selects list entry `index` as a click in the list does and reads what the
// window shows afterwards. The boxes the selection showed become the problems.
ScriptReport selectScript(MainModel& model, ConsoleDialogs& dialogs, int index);

// "ist editiert | Feuergefahr: deaktiviert | Gotteffekte: möglich | ..."
std::string settingsLine(const ScriptReport& report);
// The settings line of the script the window shows now, after a complete selection.
std::string shownSettingsLine(const MainModel& model);
// The script's name, campaign, settings, pristine copy and problems on one line.
std::string reportLine(const ScriptReport& report);

}  // namespace glutwacht::cli
