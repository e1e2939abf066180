// The Wine prefix a Lutris game configuration names.
#include "locate/posix/LutrisGames.h"
#include "text/Catalog.h"

#include <optional>

namespace glutwacht::locate::wine {
namespace {

std::string_view withoutLineEnd(std::string_view line) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return line;
}

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// A plain, single-quoted or double-quoted scalar; nullopt when a quote does not end.
std::optional<std::string> scalar(std::string_view text) {
  text = trimmed(text);
  if (text.empty()) return std::string();
  if (text.front() == '\'') {
    std::string value;
    for (std::size_t i = 1; i < text.size(); ++i) {
      if (text[i] != '\'') {
        value += text[i];
      } else if (i + 1 < text.size() && text[i + 1] == '\'') {
        value += '\'';
        ++i;
      } else {
        return value;
      }
    }
    return std::nullopt;
  }
  if (text.front() == '"') {
    std::string value;
    for (std::size_t i = 1; i < text.size(); ++i) {
      if (text[i] == '"') return value;
      if (text[i] == '\\' && i + 1 < text.size()) {
        const char e = text[++i];
        value += e == 'n' ? '\n' : e == 't' ? '\t' : e;
      } else {
        value += text[i];
      }
    }
    return std::nullopt;
  }
  // A plain scalar ends before a comment.
  const std::size_t comment = text.find(" #");
  return std::string(trimmed(text.substr(0, comment)));
}

}  // namespace

LutrisPrefix lutrisGamePrefix(std::string_view yml) {
  if (yml.find('\0') != std::string_view::npos) {
    return {.prefix = {}, .damage = std::string(tr("keine Textdatei (sie enthält NUL-Zeichen)"))};
  }
  bool inGame = false;
  std::size_t indent = 0;
  while (!yml.empty()) {
    const std::size_t end = yml.find('\n');
    const std::string_view line = withoutLineEnd(yml.substr(0, end));
    yml.remove_prefix(end == std::string_view::npos ? yml.size() : end + 1);
    const std::string_view content = trimmed(line);
    if (content.empty() || content.front() == '#') continue;
    const std::size_t lineIndent = line.find_first_not_of(" \t");
    if (lineIndent == 0) {
      inGame = content == "game:";
      indent = 0;
      continue;
    }
    if (!inGame) continue;
    if (line.substr(0, lineIndent).find('\t') != std::string_view::npos) {
      return {.prefix = {}, .damage = std::string(tr("mit Tabulatoren eingerückt"))};
    }
    // The first line of the block sets its indentation; deeper lines belong to other keys.
    if (indent == 0) indent = lineIndent;
    if (lineIndent != indent || content.substr(0, 7) != "prefix:") continue;
    std::optional<std::string> prefix = scalar(content.substr(7));
    if (!prefix)
      return {.prefix = {}, .damage = std::string(tr("der Text von „prefix“ endet nicht"))};
    return {.prefix = std::move(*prefix), .damage = {}};
  }
  return {};
}

}  // namespace glutwacht::locate::wine
