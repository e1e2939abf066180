// The analysis of a loaded script: its anchors, the lines of an earlier edit, its settings.
#pragma once

#include <string>

#include "script/EventToggles.h"
#include "script/LineRegisters.h"
#include "script/ScriptLineBuffer.h"

namespace glutwacht {

enum class EditState { Editable = 0, NotEditable = 1, Edited = 2 };

struct ScriptAnalysis {
  LineRegisters registers;
  bool ScriptAlreadyEdited = false;
  EditState editState = EditState::NotEditable;
  // Why the script is not editable, in the player's words; empty otherwise.
  std::string notEditableReason;
  EventToggles toggles;  // as read from the first setter lines
  // The buffer's line count when analysed, so the edit can tell a buffer that
  // changed since (a save that failed after the lines went in) from this one.
  int analysedLineCount = 0;
};

// Reads the buffer and never changes it. Anchor phase always; marker phase only
// when all four anchors were found.
ScriptAnalysis analyseScriptLines(const ScriptLineBuffer& buffer);

}  // namespace glutwacht
