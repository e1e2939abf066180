// Laying the help out in the terminal's width.
#include "cli/HelpFormatter.h"

#include <algorithm>
#include <vector>

#include "cli/ConsoleText.h"

namespace glutwacht::cli {
namespace {

std::vector<std::string_view> words(std::string_view line) {
  std::vector<std::string_view> found;
  std::size_t start = 0;
  while ((start = line.find_first_not_of(' ', start)) != std::string_view::npos) {
    const std::size_t end = std::min(line.find(' ', start), line.size());
    found.push_back(line.substr(start, end - start));
    start = end;
  }
  return found;
}

// The narrowest column for names that still leaves room for the descriptions.
constexpr std::size_t kNameColumn = 30;
constexpr std::size_t kNarrowestText = 30;

}  // namespace

std::string wrapText(std::string_view text, std::size_t width, std::size_t firstColumn,
                     std::size_t indent) {
  std::string wrapped;
  std::size_t column = firstColumn;
  bool firstLine = true;
  std::size_t lineStart = 0;
  while (lineStart <= text.size()) {
    const std::size_t lineEnd = std::min(text.find('\n', lineStart), text.size());
    if (!firstLine) {
      wrapped.append("\n").append(indent, ' ');
      column = indent;
    }
    const std::size_t emptyColumn = column;
    for (const std::string_view word : words(text.substr(lineStart, lineEnd - lineStart))) {
      const std::size_t length = textColumns(word);
      if (column > emptyColumn && column + 1 + length > width) {
        wrapped.append("\n").append(indent, ' ');
        column = indent;
      } else if (column > emptyColumn) {
        wrapped += ' ';
        ++column;
      }
      wrapped.append(word);
      column += length;
    }
    firstLine = false;
    lineStart = lineEnd + 1;
  }
  return wrapped;
}

HelpFormatter::HelpFormatter(std::size_t width) : m_width(width) {
  column_width(std::min(kNameColumn, width > kNarrowestText ? width - kNarrowestText : 2));
}

std::string HelpFormatter::row(const std::string& name, const std::string& description) const {
  std::string line = "  " + name;
  if (description.empty()) return line + "\n";
  if (textColumns(line) + 1 > column_width_) {
    line.append("\n").append(column_width_, ' ');
  } else {
    line.append(column_width_ - textColumns(line), ' ');
  }
  return line + wrapText(description, m_width, column_width_, column_width_) + "\n";
}

std::string HelpFormatter::make_option(const CLI::Option* option, bool isPositional) const {
  return row(make_option_name(option, isPositional) + make_option_opts(option),
             make_option_desc(option));
}

std::string HelpFormatter::make_subcommand(const CLI::App* command) const {
  return row(command->get_display_name(), command->get_description());
}

std::string HelpFormatter::make_description(const CLI::App* app) const {
  const std::string description = app->get_description();
  return description.empty() ? std::string() : wrapText(description, m_width, 0, 0) + "\n";
}

std::string HelpFormatter::make_usage(const CLI::App* app, std::string name) const {
  std::string usage = CLI::Formatter::make_usage(app, std::move(name));
  while (!usage.empty() && usage.back() == '\n') usage.pop_back();
  return wrapText(usage, m_width, 0, 4) + "\n";
}

std::string HelpFormatter::make_footer(const CLI::App* app) const {
  const std::string footer = app->get_footer();
  return footer.empty() ? std::string() : wrapText(footer, m_width, 0, 0) + "\n";
}

}  // namespace glutwacht::cli
