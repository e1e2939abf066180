// Turning the program's texts into terminal lines.
#include "cli/ConsoleText.h"

#include <cstdio>
#include <vector>

#include "platform/Console.h"
#include "text/Catalog.h"

namespace glutwacht::cli {
namespace {

// Makes texts fit for a terminal: line ends become plain '\n', blank lines and trailing spaces go,
// and control characters appear as escapes. consoleText splits the text before it calls printable
// on each line, because printable would also turn a line break into \x0A. Its own breaks are added
// afterwards and stay real.
std::vector<std::string> splitLines(std::string_view text) {
  // Starts with one empty line, so `back()` is valid from the first character.
  std::vector<std::string> lines(1);
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r' || c == '\n') {
      // "\r\n" counts as one break, a lone '\r' or '\n' as one each.
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      lines.emplace_back();
    } else {
      lines.back() += c;
    }
  }
  return lines;
}

}  // namespace

std::string consoleText(std::string_view windowText) {
  std::string text;
  for (const std::string& line : splitLines(windowText)) {
    std::string_view content = line;
    // For a line of blanks the search gives npos, and npos + 1 wraps to 0, which leaves it empty.
    content = content.substr(0, content.find_last_not_of(' ') + 1);
    if (content.empty()) continue;
    if (!text.empty()) text += '\n';
    text += printable(content);
  }
  return text;
}

// Counts characters, not bytes: "für" has four bytes and gives 3.
std::size_t textColumns(std::string_view text) {
  std::size_t columns = 0;
  for (const char c : text) {
    // A continuation byte adds to the character before it.
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++columns;
  }
  return columns;
}

std::string problemText(const Problem& problem) {
  std::string text = consoleText(problem.text);
  if (!problem.textNamesReason()) text.append("\n").append(printable(problem.systemReason));
  return text;
}

// Bytes from 0x80 up pass unchanged, so UTF-8 letters survive; an escape byte becomes \x1B.
std::string printable(std::string_view text) {
  std::string shown;
  shown.reserve(text.size());
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte != 0x7F) {
      shown += c;
      continue;
    }
    // Backslash, x, two hex digits and the final zero.
    char escaped[5];
    std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
    shown += escaped;
  }
  return shown;
}

// True means the events are switched off, hence the caption for disabled.
std::string_view toggleCaption(bool on) {
  return on ? tr("deaktiviert") : tr("möglich");
}

std::string_view editStateCaption(EditState state) {
  switch (state) {
    case EditState::Editable:
      return tr("editierbar");
    case EditState::NotEditable:
      return tr("nicht editierbar");
    case EditState::Edited:
      return tr("ist editiert");
  }
  return {};
}

std::string scenarioFolderNotWritable(std::string_view folder, std::string_view reason) {
  return format(tr("Im Szenarioordner %1 können keine Dateien angelegt werden: %2.\nEs wurde "
                   "nichts geändert. %3"),
                {printable(folder), reason, platform::unwritableFolderAdvice()});
}

}  // namespace glutwacht::cli
