// The analysis of a loaded script: its anchors, the lines of an earlier edit, its settings.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "script/EventToggles.h"
#include "script/LineRegisters.h"
#include "script/ScriptLineBuffer.h"

namespace glutwacht {

enum class EditState { Editable = 0, NotEditable = 1, Edited = 2 };

// The window texts of the outcomes.
inline constexpr std::string_view kChangeInfoNotEditable = "  nicht editierbar";
inline constexpr std::string_view kChangeInfoEditable = "  editierbar";
inline constexpr std::string_view kChangeInfoEdited = "ist editiert";
inline constexpr std::string_view kEinstellenCaptionFirstEdit = "Einstellungen festlegen";
inline constexpr std::string_view kEinstellenCaptionRewrite = "  Einstellungen ändern";

struct ScriptAnalysis {
  LineRegisters registers;
  bool ScriptAlreadyEdited = false;
  EditState editState = EditState::NotEditable;
  EventToggles toggles;  // as read from the first setter lines
  // The buffer's line count when analysed, so the edit can tell a buffer that
  // changed since (a save that failed after the lines went in) from this one.
  int analysedLineCount = 0;

  // What the window shows afterwards.
  std::string changeInfo;
  bool einstellenEnabled = false;
  // The new caption of Einstellen; none when the analysis leaves it as it was
  // (a script whose anchors are missing).
  std::optional<std::string> einstellenCaption;
};

// Reads the buffer and never changes it. Anchor phase always; marker phase only
// when all four anchors were found.
ScriptAnalysis analyseScriptLines(const ScriptLineBuffer& buffer);

}  // namespace glutwacht
