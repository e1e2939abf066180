// Fitting a name into a label or a list row: whole lines as far as they go, the rest elided.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace glutwacht {

// The width of a text as the window draws it, in pixels.
using TextWidth = std::function<int(std::string_view)>;

struct FittedText {
  std::vector<std::string> lines;
  bool elided = false;  // the text did not fit: the last line ends in "…"
};

inline constexpr std::string_view kEllipsis = "…";

// Breaks `text` (UTF-8) into lines no wider than `width`, at blanks where it
// can and inside a word that is wider than a line on its own, and keeps at most
// `maxLines` of them (at least one); when text is left over, the last line is
// shortened until it fits with "…" after it. A letter is never cut in two.
FittedText fitText(std::string_view text, int width, int maxLines, const TextWidth& measure);

}  // namespace glutwacht
