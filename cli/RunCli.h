// The command-line program as a function: arguments and streams in, exit status out.
#pragma once

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

namespace glutwacht::cli {

struct CliContext {
  std::istream& in;
  std::ostream& out;  // results
  std::ostream& err;  // errors, warnings and questions
  bool inputIsTerminal = false;
  // The game's install folder as the system records it (empty: not found);
  // --game-folder and --demo stand in for it.
  std::function<std::string()> readInstallLocation;
};

// Runs one command; `arguments` excludes the program's name.
int runCli(const std::vector<std::string>& arguments, CliContext& context);

}  // namespace glutwacht::cli
