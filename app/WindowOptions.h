// The window program's command line, the same for both toolkits: --game-folder, --demo,
// --screenshot, --language, --help and --version, read with CLI11, with help and refusals in the
// player's language.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace glutwacht {

struct WindowOptions {
  bool demo = false;
  std::string gameFolder;  // stands in for the search when not empty
  std::string screenshot;  // a PNG file: draw the window into it and end; empty: show the window
  std::string language;    // "de" or "en"; chosen before the options are read
  // Set when the options ask for a game they do not name (an empty --game-folder, or one
  // beside --demo): the run says it in a box and ends with status 2, before any search.
  std::string refusal;
};

struct ParsedWindowOptions {
  std::optional<WindowOptions> options;  // none: nothing to start
  int exitStatus = 0;                    // when there is nothing to start: 0, or 2 for wrong usage
  std::string output;                    // the help or the version, for standard output
  std::string error;                     // a wrong command line, for standard error
};

// Reads the arguments (without the program's name); sets the language of the run first, from
// --language or the system, so that the help and the window speak it.
ParsedWindowOptions parseWindowOptions(const std::vector<std::string>& arguments);

// Whether the arguments ask only for the help or the version, which a program
// answers before it needs a display; looks at nothing else.
bool asksForHelpOrVersion(const std::vector<std::string>& arguments);

}  // namespace glutwacht
