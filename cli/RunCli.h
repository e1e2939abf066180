// The command-line program as a function: arguments and streams in, exit status out.
#pragma once

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "platform/GameFolderSearch.h"

namespace glutwacht::cli {

struct CliContext {
  std::istream& in;
  std::ostream& out;  // results
  std::ostream& err;  // errors, warnings and questions
  bool inputIsTerminal = false;
  // Every place players keep the game, searched in order, with the folder
  // given on the command line first (empty: none given).
  std::function<platform::GameFolderSearch(const std::string& gameFolderOption)> searchGame;
  // Forgets the folder the player chose in the window; false when none was kept.
  // May raise Error with the system's reason.
  std::function<bool()> forgetGameFolder;
};

// Runs one command; `arguments` excludes the program's name.
int runCli(const std::vector<std::string>& arguments, CliContext& context);

}  // namespace glutwacht::cli
