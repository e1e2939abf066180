// The window's texts that are built from parts.
#include "app/Texts.h"

namespace glutwacht::texts {

namespace {
constexpr std::string_view kLineBreak = "\r\n";
}

std::string_view changeInfo(EditState state) {
  switch (state) {
    case EditState::Editable:
      return tr(kChangeInfoEditable);
    case EditState::Edited:
      return tr(kChangeInfoEdited);
    case EditState::NotEditable:
      break;
  }
  return tr(kChangeInfoNotEditable);
}

std::optional<std::string_view> einstellenCaption(const ScriptAnalysis& analysis) {
  if (analysis.editState == EditState::Edited) return tr(kEinstellenCaptionRewrite);
  // Not editable for lack of an anchor: the marker search never ran.
  if (analysis.editState == EditState::NotEditable && !analysis.ScriptAlreadyEdited) {
    return std::nullopt;
  }
  return tr(kEinstellenCaptionFirstEdit);
}

std::string messageFrame(std::string_view text) {
  std::string framed(kLineBreak);
  framed.append(text).append(kLineBreak);
  return framed;
}

std::string confirmRestore() {
  return messageFrame(
      tr("Soll die ausgewählte Datei wirklich durch das Original ersetzt werden ?"));
}

std::string noGameInChosenFolder(std::string_view folder) {
  return messageFrame(format(tr("Im Ordner %1 liegt kein Ordner Data\\Scenarios. Bitte den Ordner "
                                "wählen, in den Caesar IV installiert wurde."),
                             {folder}));
}

std::string styleNotFound(std::string_view style) {
  return format(tr("Stil '%1' nicht gefunden"), {style});
}

std::string restoreDone() {
  return messageFrame(tr("Die Originaldatei wurde wieder hergestellt."));
}

std::string saveDone() {
  return messageFrame(tr("Die geänderte Datei wurde erfolgreich geschrieben!"));
}

std::string listIndexError(int index) {
  return format(tr("Listenindex außerhalb des gültigen Bereichs (%1)"), {std::to_string(index)});
}

std::string withClosingFullStop(std::string_view text) {
  std::string result(text);
  // Compared as the toolkit compares characters: by code unit, so every letter,
  // digit and umlaut sorts after "." while "!" and ")" do not.
  if (!result.empty() && static_cast<unsigned char>(result.back()) > '.') result += '.';
  return result;
}

std::string scriptsSelected(std::size_t count) {
  return format(tr("%1 Skripte ausgewählt"), {std::to_string(count)});
}

std::string confirmApplyToSeveral(std::size_t count) {
  return messageFrame(
      format(tr("Einstellungen für %1 Skripte festlegen?"), {std::to_string(count)}));
}

std::string confirmRestoreSeveral(std::size_t count) {
  return messageFrame(format(
      tr("Sollen die %1 ausgewählten Dateien wirklich durch ihre Originale ersetzt werden ?"),
      {std::to_string(count)}));
}

std::string confirmReapply(std::size_t count) {
  return messageFrame(format(
      trCount("%1 Skript wurde seit dem letzten Start zurückgesetzt (etwa durch eine Dateiprüfung "
              "oder ein Update des Spiels). Einstellungen erneut anwenden?",
              "%1 Skripte wurden seit dem letzten Start zurückgesetzt (etwa durch eine "
              "Dateiprüfung oder ein Update des Spiels). Einstellungen erneut anwenden?",
              static_cast<long long>(count)),
      {std::to_string(count)}));
}

std::string confirmRestoreOlderOriginal(std::string_view script) {
  return messageFrame(
      format(tr("Das Skript %1 ist nicht editiert, und das gesicherte Original ist älter als das "
                "Skript. Soll es trotzdem durch das ältere Original ersetzt werden ?"),
             {script}));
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
        .append(format(tr("… und %1 weitere"), {std::to_string(outcomes.size() - kListedScripts)}));
  }
}

std::string summary(const BatchReport& report, std::string_view doneText,
                    std::string_view refusedHeading, std::string_view failedHeading) {
  std::string text =
      format(tr(doneText), {std::to_string(report.done.size()), std::to_string(report.scripts)});
  if (!report.unchanged.empty()) {
    text.append(kLineBreak)
        .append(format(tr("%1 hatten diese Einstellungen schon und blieben unverändert."),
                       {std::to_string(report.unchanged.size())}));
  }
  appendReasons(text, tr(refusedHeading), report.refused);
  appendReasons(text, tr(failedHeading), report.failed);
  return messageFrame(text);
}

}  // namespace

std::string applySummary(const BatchReport& report) {
  return summary(report, trLater("%1 von %2 Skripten wurden geändert."),
                 trLater("Nicht geändert, weil das Skript es nicht zulässt"),
                 trLater("Nicht geändert wegen eines Fehlers"));
}

std::string restoreSummary(const BatchReport& report) {
  return summary(report, trLater("%1 von %2 Skripten wurden wieder hergestellt."),
                 trLater("Nicht wieder hergestellt"),
                 trLater("Nicht wieder hergestellt wegen eines Fehlers"));
}

}  // namespace glutwacht::texts
