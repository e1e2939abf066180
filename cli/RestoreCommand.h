// Putting pristine copies back, after a question unless the player said yes beforehand.
#pragma once

#include "cli/CommandLine.h"
#include "cli/RunCli.h"

namespace glutwacht::cli {

int runRestore(const CommandLine& line, CliContext& context);

}  // namespace glutwacht::cli
