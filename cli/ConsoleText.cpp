// Turning the window's texts into terminal lines.
#include "cli/ConsoleText.h"

#include <vector>

namespace glutwacht::cli {
namespace {

std::vector<std::string> splitLines(std::string_view text) {
  std::vector<std::string> lines(1);
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r' || c == '\n') {
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      lines.emplace_back();
    } else {
      lines.back() += c;
    }
  }
  return lines;
}

std::string_view trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

std::string consoleText(std::string_view windowText) {
  std::string text;
  for (const std::string& line : splitLines(windowText)) {
    std::string_view content = line;
    content = content.substr(0, content.find_last_not_of(' ') + 1);
    if (content.empty()) continue;
    if (!text.empty()) text += '\n';
    text += content;
  }
  return text;
}

std::string_view toggleCaption(bool on) {
  return on ? "deaktiviert" : "möglich";
}

std::string_view editStateCaption(EditState state) {
  switch (state) {
    case EditState::Editable:
      return trimmed(kChangeInfoEditable);
    case EditState::NotEditable:
      return trimmed(kChangeInfoNotEditable);
    case EditState::Edited:
      return trimmed(kChangeInfoEdited);
  }
  return {};
}

std::string scenarioFolderNotWritable(std::string_view folder, std::string_view reason) {
  std::string text = "Im Szenarioordner ";
  text.append(folder).append(" können keine Dateien angelegt werden: ").append(reason);
  text += ".\nEs wurde nichts geändert. ";
#ifdef _WIN32
  // The program asks for no elevation itself, so that status and preview work
  // from any console; only changing the game needs the rights.
  text +=
      "Die Eingabeaufforderung mit \"Als Administrator ausführen\" öffnen und den Befehl "
      "wiederholen.";
#else
  text += "Bitte die Schreibrechte des Spielordners prüfen.";
#endif
  return text;
}

}  // namespace glutwacht::cli
