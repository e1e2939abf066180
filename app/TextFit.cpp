// Breaking and eliding a name, the same in both windows.
#include "app/TextFit.h"

#include <algorithm>

namespace glutwacht {
namespace {

bool continuesCharacter(char byte) {
  return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

// The end of the longest start of `text` that `fits`, never inside a character;
// at least one character, so that every line takes something.
std::size_t longestFittingStart(std::string_view text,
                                const std::function<bool(std::string_view)>& fits) {
  std::size_t best = 0;
  for (std::size_t end = 1; end <= text.size(); ++end) {
    if (end < text.size() && continuesCharacter(text[end])) continue;
    if (!fits(text.substr(0, end))) break;
    best = end;
  }
  if (best == 0) {
    best = 1;
    while (best < text.size() && continuesCharacter(text[best])) ++best;
  }
  return best;
}

std::string_view trimBlanks(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

// The next line of `rest`: as many whole words as fit, or the part of one word
// that fits when the word alone is wider than the line.
std::size_t nextLineEnd(std::string_view rest, int width, const TextWidth& measure) {
  std::size_t end = 0;
  for (std::size_t blank = rest.find(' ');; blank = rest.find(' ', blank + 1)) {
    const std::size_t wordEnd = blank == std::string_view::npos ? rest.size() : blank;
    if (measure(trimBlanks(rest.substr(0, wordEnd))) > width) break;
    end = wordEnd;
    if (blank == std::string_view::npos) return end;
  }
  if (end > 0) return end;
  return longestFittingStart(rest, [&](std::string_view start) { return measure(start) <= width; });
}

}  // namespace

FittedText fitText(std::string_view text, int width, int maxLines, const TextWidth& measure) {
  FittedText fitted;
  maxLines = std::max(maxLines, 1);
  std::string_view rest = trimBlanks(text);
  std::string_view lastLineOnwards = rest;
  while (!rest.empty() && static_cast<int>(fitted.lines.size()) < maxLines) {
    lastLineOnwards = rest;
    const std::size_t end = nextLineEnd(rest, width, measure);
    fitted.lines.emplace_back(trimBlanks(rest.substr(0, end)));
    rest = trimBlanks(rest.substr(end));
  }
  if (rest.empty()) return fitted;

  // The last line takes as much of the rest as fits before the "…".
  fitted.elided = true;
  const std::size_t keep = longestFittingStart(lastLineOnwards, [&](std::string_view start) {
    return measure(std::string(trimBlanks(start)) + std::string(kEllipsis)) <= width;
  });
  fitted.lines.back() =
      std::string(trimBlanks(lastLineOnwards.substr(0, keep))) + std::string(kEllipsis);
  return fitted;
}

}  // namespace glutwacht
