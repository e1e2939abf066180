// Where the game was looked for, what was found there, and which folder is used.
#pragma once

#include "cli/CommandLine.h"
#include "cli/RunCli.h"

namespace glutwacht::cli {

int runLocate(const CommandLine& line, CliContext& context);

}  // namespace glutwacht::cli
