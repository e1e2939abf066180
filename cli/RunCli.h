// The command-line program as a function: arguments and streams in, exit status out.
#pragma once

#include <chrono>
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "locate/GameFolderSearch.h"

namespace glutwacht::cli {

struct CliContext {
  std::istream& in;
  std::ostream& out;  // results
  std::ostream& err;  // errors, warnings and questions
  bool inputIsTerminal = false;
  // Every place players keep the game, searched in order, with the folder
  // given on the command line first (empty: none given).
  std::function<locate::GameFolderSearch(const std::string& gameFolderOption)> searchGame;
  // Forgets the folder the player chose in the window; false when none was kept.
  // May raise Error with the system's reason.
  std::function<bool()> forgetGameFolder;
  // How long apply and restore wait while another program works on the game.
  std::chrono::milliseconds lockPatience = std::chrono::seconds(3);
  // The columns of the terminal that `out` is; 0 when it is none.
  int outputColumns = 0;
  // Whether `err` is a terminal, where a long run shows how far it has come.
  bool errorIsTerminal = false;
};

// Makes the program end with the out-of-memory message and status 1 where
// memory runs out inside a step that may not fail, such as a library's
// destructor, instead of aborting without a word.
void reportOutOfMemoryOnTermination();

// Runs one command; `arguments` excludes the program's name.
int runCli(const std::vector<std::string>& arguments, CliContext& context);

}  // namespace glutwacht::cli
