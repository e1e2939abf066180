// Where the game was looked for, what was found there, and which folder is used.
#pragma once

#include <string>

#include "cli/CommandLine.h"
#include "cli/RunCli.h"

namespace glutwacht::cli {

int runLocate(const CommandLine& line, CliContext& context);

// Every place searched, in order, with the folder it names and what was found
// there; on Linux, when the game was not found, also the kinds of places that
// were looked for.
std::string searchedPlaces(const locate::GameFolderSearch& search);

// How to go on when the game is not found: name its folder, or choose it in the
// window; and where to see every place searched.
std::string gameFolderAdvice();

}  // namespace glutwacht::cli
