// The window's texts that are built from parts.
#include "app/Texts.h"

namespace glutwacht::texts {

namespace {
constexpr std::string_view kLineBreak = "\r\n";
}

std::string_view changeInfo(EditState state) {
  switch (state) {
    case EditState::Editable:
      return kChangeInfoEditable;
    case EditState::Edited:
      return kChangeInfoEdited;
    case EditState::NotEditable:
      break;
  }
  return kChangeInfoNotEditable;
}

std::optional<std::string_view> einstellenCaption(const ScriptAnalysis& analysis) {
  if (analysis.editState == EditState::Edited) return kEinstellenCaptionRewrite;
  // Not editable for lack of an anchor: the marker search never ran.
  if (analysis.editState == EditState::NotEditable && !analysis.ScriptAlreadyEdited) {
    return std::nullopt;
  }
  return kEinstellenCaptionFirstEdit;
}

std::string messageFrame(std::string_view text) {
  std::string framed(kLineBreak);
  framed.append(text).append(kLineBreak);
  return framed;
}

std::string confirmRestore() {
  return messageFrame("Soll die ausgewählte Datei wirklich durch das Original ersetzt werden ?");
}

std::string noGameInChosenFolder(std::string_view folder) {
  std::string text = "Im Ordner ";
  text.append(folder).append(
      " liegt kein Ordner Data\\Scenarios. Bitte den Ordner wählen, in den Caesar IV "
      "installiert wurde.");
  return messageFrame(text);
}

std::string restoreDone() {
  return messageFrame("Die Originaldatei wurde wieder hergestellt.");
}

std::string saveDone() {
  return messageFrame("Die geänderte Datei wurde erfolgreich geschrieben!");
}

std::string listIndexError(int index) {
  return "Listenindex außerhalb des gültigen Bereichs (" + std::to_string(index) + ")";
}

std::string withClosingFullStop(std::string_view text) {
  std::string result(text);
  // Compared as the toolkit compares characters: by code unit, so every letter,
  // digit and umlaut sorts after "." while "!" and ")" do not.
  if (!result.empty() && static_cast<unsigned char>(result.back()) > '.') result += '.';
  return result;
}

std::string scriptsSelected(std::size_t count) {
  return std::to_string(count) + " Skripte ausgewählt";
}

std::string confirmApplyToSeveral(std::size_t count) {
  return messageFrame("Einstellungen für " + std::to_string(count) + " Skripte festlegen?");
}

std::string confirmRestoreSeveral(std::size_t count) {
  return messageFrame("Sollen die " + std::to_string(count) +
                      " ausgewählten Dateien wirklich durch ihre Originale ersetzt werden ?");
}

std::string confirmReapply(std::size_t count) {
  const std::string scripts =
      count == 1 ? "1 Skript wurde" : std::to_string(count) + " Skripte wurden";
  return messageFrame(scripts +
                      " seit dem letzten Start zurückgesetzt (etwa durch eine Dateiprüfung oder "
                      "ein Update des Spiels). Einstellungen erneut anwenden?");
}

std::string confirmRestoreOlderOriginal(std::string_view script) {
  return messageFrame("Das Skript " + std::string(script) +
                      " ist nicht editiert, und das gesicherte Original ist älter als das "
                      "Skript. Soll es trotzdem durch das ältere Original ersetzt werden ?");
}

namespace {

// A box stays on the screen: past this many scripts a list only counts the rest.
constexpr std::size_t kListedScripts = 12;

void appendReasons(std::string& text, std::string_view heading,
                   const std::vector<ScriptOutcome>& outcomes) {
  if (outcomes.empty()) return;
  text.append(kLineBreak).append(kLineBreak).append(heading);
  text.append(" (").append(std::to_string(outcomes.size())).append("):");
  for (std::size_t i = 0; i < outcomes.size() && i < kListedScripts; ++i) {
    text.append(kLineBreak).append(outcomes[i].script).append(": ").append(outcomes[i].reason);
  }
  if (outcomes.size() > kListedScripts) {
    text.append(kLineBreak)
        .append("… und ")
        .append(std::to_string(outcomes.size() - kListedScripts))
        .append(" weitere");
  }
}

std::string summary(const BatchReport& report, std::string_view doneText,
                    std::string_view refusedHeading, std::string_view failedHeading) {
  std::string text = std::to_string(report.done.size()) + " von " + std::to_string(report.scripts) +
                     " Skripten " + std::string(doneText);
  if (!report.unchanged.empty()) {
    text.append(kLineBreak).append(std::to_string(report.unchanged.size()));
    text.append(" hatten diese Einstellungen schon und blieben unverändert.");
  }
  appendReasons(text, refusedHeading, report.refused);
  appendReasons(text, failedHeading, report.failed);
  return messageFrame(text);
}

}  // namespace

std::string applySummary(const BatchReport& report) {
  return summary(report, "wurden geändert.", "Nicht geändert, weil das Skript es nicht zulässt",
                 "Nicht geändert wegen eines Fehlers");
}

std::string restoreSummary(const BatchReport& report) {
  return summary(report, "wurden wieder hergestellt.", "Nicht wieder hergestellt",
                 "Nicht wieder hergestellt wegen eines Fehlers");
}

}  // namespace glutwacht::texts
