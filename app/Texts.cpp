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

}  // namespace glutwacht::texts
