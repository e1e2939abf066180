// Counting a run's outcomes and putting them into words and JSON.
#include "cli/BatchReport.h"

#include <algorithm>

#include "cli/ConsoleText.h"
#include "service/Version.h"
#include "text/Catalog.h"

namespace glutwacht::cli {
namespace {

// A run over more scripts than this is long enough to show how far it has come,
// and to end with a count; one script says all in its own lines.
constexpr std::size_t kFewScripts = 3;

// These identifiers go into the JSON untranslated, so a program reading it gets the same words in
// either language. The switch names all four outcomes, so the empty return is reached only by a
// value outside the enum.
std::string_view outcomeId(ScriptOutcome outcome) {
  switch (outcome) {
    case ScriptOutcome::Changed:
      return "changed";
    case ScriptOutcome::Unchanged:
      return "unchanged";
    case ScriptOutcome::Refused:
      return "refused";
    case ScriptOutcome::Failed:
      return "failed";
  }
  return {};
}

}  // namespace

BatchReport::BatchReport(Terminal& terminal, std::size_t total, bool json)
    : m_terminal(terminal), m_total(total), m_json(json) {}

// Stores the outcome first and counts afterwards, so the progress includes this script: the first
// of four shows 1 of 4, while a run of three or fewer shows none. The problem's texts are copied,
// so `problem` need only live for the call.
void BatchReport::add(const std::string& script, ScriptOutcome outcome, const Problem* problem) {
  m_entries.push_back({script, outcome, problem ? std::string(problemId(problem->code)) : "",
                       problem ? consoleText(problem->text) : ""});
  if (m_total > kFewScripts) {
    m_terminal.progress(format(tr("%1 von %2 Skripten"),
                               {std::to_string(m_entries.size()), std::to_string(m_total)}));
  }
}

// Counts from the entries each time instead of keeping tallies, so the summary line and the JSON
// rest on the same list.
std::size_t BatchReport::count(ScriptOutcome outcome) const {
  return static_cast<std::size_t>(
      std::count_if(m_entries.begin(), m_entries.end(),
                    [outcome](const Entry& entry) { return entry.outcome == outcome; }));
}

std::string BatchReport::summaryLine() const {
  return format(tr("Zusammen: %1 geändert, %2 unverändert, %3 abgelehnt, %4 fehlgeschlagen."),
                {std::to_string(count(ScriptOutcome::Changed)),
                 std::to_string(count(ScriptOutcome::Unchanged)),
                 std::to_string(count(ScriptOutcome::Refused)),
                 std::to_string(count(ScriptOutcome::Failed))});
}

void BatchReport::finish(const std::string& gameFolder) {
  m_terminal.endProgress();
  if (!m_json) {
    // A single script gets no summary, and a run that added none prints nothing here.
    if (m_entries.size() > 1) m_terminal.say(summaryLine());
    return;
  }
  using Json = nlohmann::ordered_json;
  // An explicit array, so that a run without scripts gives [] and not null.
  Json scripts = Json::array();
  for (const Entry& entry : m_entries) {
    Json item = {{"script", entry.script}, {"outcome", outcomeId(entry.outcome)}};
    // The key is present in each item, with null when no problem code was stored.
    item["problem"] = entry.problemCode.empty()
                          ? Json(nullptr)
                          : Json{{"code", entry.problemCode}, {"text", entry.problemText}};
    scripts.push_back(item);
  }
  const Json document = {
      {"schema", 1},
      {"version", kVersion},
      {"gameFolder", gameFolder},
      {"scripts", scripts},
      {"summary",
       {{"changed", count(ScriptOutcome::Changed)},
        {"unchanged", count(ScriptOutcome::Unchanged)},
        {"refused", count(ScriptOutcome::Refused)},
        {"failed", count(ScriptOutcome::Failed)}}},
  };
  // Invalid UTF-8, as a folder name may hold, is written as the replacement character; by default
  // dump would throw on it.
  m_terminal.say(document.dump(2, ' ', false, Json::error_handler_t::replace));
}

}  // namespace glutwacht::cli
