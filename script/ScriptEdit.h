// Writing the four settings into the script held by the line buffer.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "script/EventToggles.h"
#include "script/ScriptAnalysis.h"
#include "script/ScriptLineBuffer.h"

namespace glutwacht {

// Seven spaces stand in front of every line the program writes.
inline constexpr std::u16string_view kIndent = u"       ";

// The four setter lines for the given switches: fire, god, plague, weather.
std::array<std::u16string, 4> makeSettingLines(const EventToggles& toggles);

enum class EditPath { FirstEdit, Rewrite };

enum class EditRefusal {
  None,
  NotEditable,       // the analysis allows no edit
  ScriptChanged,     // the buffer is no longer the one analysed
  WouldNotReadBack,  // the edited text would not read as edited with these switches
};

// The words for a refusal are the caller's.
struct EditOutcome {
  bool applied = false;
  EditPath path = EditPath::FirstEdit;
  EditRefusal why = EditRefusal::None;
  ScriptAnalysis after;  // the edited text as the next analysis reads it, when applied
};

// Takes the first-edit path when the analysis found no earlier edit, the
// rewrite path otherwise. Refuses, changing nothing, when the analysis does not
// allow the path it would take (the script is not editable), or when the buffer
// is no longer the one analysed. Last, it analyses the edited text: unless that
// reads as edited with exactly these switches, it refuses with
// WouldNotReadBack, and the buffer, which then holds the edit, must not be saved.
//
// The first edit puts each group of lines directly at its anchor as the
// analysis found it, so the groups land in place whatever the order of the
// script's methods; in the usual order (Run, OnTick, OnBeginScenario,
// OnScenarioLoad) that is the fixed pattern of sixteen inserts.
EditOutcome applySettings(ScriptLineBuffer& buffer, const ScriptAnalysis& analysis,
                          const EventToggles& toggles);

// True when the script was edited before and each of its twelve setter lines
// already reads exactly as the rewrite would write it, so that applying these
// switches would change no line of the script.
bool settingsAlreadyWritten(const ScriptLineBuffer& buffer, const ScriptAnalysis& analysis,
                            const EventToggles& toggles);

}  // namespace glutwacht
