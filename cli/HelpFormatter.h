// The help's German layout, wrapped to the terminal's width at blanks, never inside a word.
#pragma once

#include <CLI/CLI.hpp>

#include <cstddef>
#include <string>
#include <string_view>

namespace glutwacht::cli {

// Breaks `text` at blanks into lines of at most `width` columns (a word longer
// than that stands alone on its line, whole). The first line starts at column
// `firstColumn`, where something already stands; every further line, also after
// a line break of the text's own, starts with `indent` blanks. Columns are
// counted in characters, so that "ü" takes one.
std::string wrapText(std::string_view text, std::size_t width, std::size_t firstColumn,
                     std::size_t indent);

class HelpFormatter : public CLI::Formatter {
 public:
  // `width`: the terminal's columns, 80 when the help goes elsewhere.
  explicit HelpFormatter(std::size_t width);

  std::string make_option(const CLI::Option* option, bool isPositional) const override;
  std::string make_subcommand(const CLI::App* command) const override;
  std::string make_description(const CLI::App* app) const override;
  std::string make_usage(const CLI::App* app, std::string name) const override;
  std::string make_footer(const CLI::App* app) const override;

 private:
  // "  NAME   description", the description wrapped in its column.
  std::string row(const std::string& name, const std::string& description) const;

  std::size_t m_width;
};

}  // namespace glutwacht::cli
