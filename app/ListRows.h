// What each row of the script list says about its script, and what a selection of several rows
// shows, worked out without selecting the scripts one by one.
#pragma once

#include <string>
#include <vector>

#include "service/GameSession.h"

namespace glutwacht {

// A script's state as its list row shows it.
enum class RowState {
  Unknown,           // not inspected yet
  Editable,          // never edited, every anchor there
  Edited,            // edited by Glutwacht; `settings` tell what it switches off
  Reverted,          // unedited, yet settings are recorded (`settings`): the game put it back
  NewerOriginal,     // unedited and newer than its pristine copy (a patch)
  NotEditable,       // an anchor is missing or an earlier edit is incomplete
  CompanionMissing,  // its map picture or scenario file is not there
  Unreadable,        // the script or its map picture cannot be read
};

struct ListRow {
  RowState state = RowState::Unknown;
  EventToggles settings;           // when Edited; the recorded ones when Reverted
  bool pristineCopyFound = false;  // the restore has something to put back

  bool applicable() const {
    return state == RowState::Editable || state == RowState::Edited ||
           state == RowState::Reverted || state == RowState::NewerOriginal;
  }
  bool operator==(const ListRow&) const = default;
};

// The row of an inspected script. A missing companion decides first: such a
// scenario does not run, whatever its script holds.
ListRow listRow(const ScriptInspection& inspection);

// The short text beside the script's name: "editierbar", "nicht editierbar",
// "Datei fehlt", "nicht lesbar", "neues Original", for an edited script the kinds
// of events it switches off ("ohne Feuer, Wetter"), or "editiert" when it switches
// none off, and for a script the game put back what the player had chosen
// ("zurückgesetzt: ohne Feuer, Wetter").
std::string rowStateText(const ListRow& row);

// The switches that several scripts share: a switch is on when every one of
// them switches that kind off (an unedited script switches none off).
EventToggles sharedSettings(const std::vector<ListRow>& rows);

// "3 editierbar, 2 editiert, 1 nicht editierbar": how many of the rows are in
// each state, states without a row left out.
std::string stateCounts(const std::vector<ListRow>& rows);

}  // namespace glutwacht
