// What a run of apply or restore did to each script: its progress on a
// terminal, one summary line at its end, and the same as JSON.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "cli/Terminal.h"
#include "service/GameSession.h"

namespace glutwacht::cli {

enum class ScriptOutcome {
  Changed,    // written
  Unchanged,  // had the settings already, or the player said no
  Refused,    // left alone on purpose: not editable, a file missing, no pristine copy
  Failed,     // a write or read that went wrong
};

class BatchReport {
 public:
  // `total`: the scripts the run takes; `json`: the results go out as one
  // JSON object at the end instead of lines.
  BatchReport(Terminal& terminal, std::size_t total, bool json);

  bool json() const { return m_json; }
  // The script's outcome and the problem behind it; shows the progress.
  void add(const std::string& script, ScriptOutcome outcome, const Problem* problem = nullptr);
  // Ends the run: the summary line, or the JSON object with `gameFolder`.
  void finish(const std::string& gameFolder);

 private:
  struct Entry {
    std::string script;
    ScriptOutcome outcome;
    std::string problemCode;
    std::string problemText;
  };

  std::string summaryLine() const;
  std::size_t count(ScriptOutcome outcome) const;

  Terminal& m_terminal;
  std::size_t m_total;
  bool m_json;
  std::vector<Entry> m_entries;
};

}  // namespace glutwacht::cli
