// The command-line program as a function: arguments and streams in, exit status out.
#pragma once

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "app/ProgramEnvironment.h"

namespace glutwacht::cli {

struct CliContext {
  std::istream& in;
  std::ostream& out;  // results
  std::ostream& err;  // errors, warnings and questions
  bool inputIsTerminal = false;
  // The system's sources for a game folder given on the command line (empty:
  // the registry's entry).
  std::function<ProgramEnvironment(const std::string& gameFolder)> environment;
};

// Runs one command; `arguments` excludes the program's name.
int runCli(const std::vector<std::string>& arguments, CliContext& context);

}  // namespace glutwacht::cli
