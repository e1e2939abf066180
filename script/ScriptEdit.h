// Writing the four settings into the script held by the line buffer.
#pragma once

#include <array>
#include <string>

#include "script/EventToggles.h"
#include "script/ScriptAnalysis.h"
#include "script/ScriptLineBuffer.h"

namespace glutwacht {

// Seven spaces stand in front of every line the program writes.
inline constexpr std::u16string_view kIndent = u"       ";

// The four setter lines for the given switches: fire, god, plague, weather.
std::array<std::u16string, 4> makeSettingLines(const EventToggles& toggles);

enum class EditPath { FirstEdit, Rewrite };

struct EditOutcome {
  bool applied = false;
  EditPath path = EditPath::FirstEdit;
  std::string refusal;  // the player's text when not applied
};

// Takes the first-edit path when the analysis found no earlier edit, the
// rewrite path otherwise. Refuses, changing nothing, when the analysis does not
// allow the path it would take (the script is not editable).
EditOutcome applySettings(ScriptLineBuffer& buffer, const ScriptAnalysis& analysis,
                          const EventToggles& toggles);

}  // namespace glutwacht
