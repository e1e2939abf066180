// The analysis of a loaded script: its anchors, the lines of an earlier edit, its settings.
#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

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

// The analysis in one pass over a script's lines, handed over in order, each as
// Get returns it (the first 4096 characters). Only lines that may hold a needle
// need be handed over, and those it asks for (wantsLine): a line left out holds
// none of the needles, nor "{" while the analysis wants every line. Each line
// is looked at once for every needle.
class ScriptAnalyser {
 public:
  ScriptAnalyser();
  ~ScriptAnalyser();
  ScriptAnalyser(const ScriptAnalyser&) = delete;
  ScriptAnalyser& operator=(const ScriptAnalyser&) = delete;

  // Line `index` (above every index handed over before).
  void line(int index, std::u16string_view text);
  // Whether line `index` must be handed over whatever it holds: it is among
  // the ten below an event method's signature whose brace is not found yet.
  bool wantsLine(int index) const { return index <= m_lastWantedLine; }
  // The anchors always; the lines of an earlier edit only when all four
  // anchors were found. `lineCount`: the script's lines, handed over or not.
  ScriptAnalysis finish(int lineCount) const;

 private:
  struct BraceSearch;

  int m_runLine = -1;
  std::unique_ptr<BraceSearch[]> m_braceSearches;  // OnTick, OnBeginScenario, OnScenarioLoad
  int m_lastWantedLine = -1;                       // the last line of a brace search's window
  std::array<std::size_t, 7> m_markerHits{};       // occurrences found of each marker needle
  LineRegisters m_markers;
  bool m_markerFound = false;
  bool m_setterLineHoldsMore = false;  // a setter line found holds more than its call
  EventToggles m_toggles;
};

// Reads the buffer and never changes it; decodes only the lines that may hold
// a needle (ScriptLineBuffer::NextNeedleLine) and those the analysis asks for.
ScriptAnalysis analyseScriptLines(const ScriptLineBuffer& buffer);

// Reads a script file piece by piece and analyses it exactly as analyseScriptLines
// analyses the buffer loaded from it, without ever holding its text: one scan
// of its bytes, and only the lines the analysis needs decoded. Raises the
// errors of ScriptLineBuffer::LoadFromFile.
ScriptAnalysis analyseScriptFile(const std::string& path);

}  // namespace glutwacht
