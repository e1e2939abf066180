// Showing the scripts' state and settings without changing anything on disk.
#pragma once

#include "cli/CommandLine.h"
#include "cli/RunCli.h"

namespace glutwacht::cli {

int runStatus(const CommandLine& line, CliContext& context);

}  // namespace glutwacht::cli
