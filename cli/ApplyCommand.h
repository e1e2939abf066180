// Writing the switches into scripts, as the apply button does after a selection.
#pragma once

#include "cli/CommandLine.h"
#include "cli/RunCli.h"

namespace glutwacht::cli {

int runApply(const CommandLine& line, CliContext& context);
// The settings recorded for each script written in again where the game put
// the script back (or into the scripts named), as the window's question does.
int runReapply(const CommandLine& line, CliContext& context);

}  // namespace glutwacht::cli
