// Writing the switches into scripts, as the apply button does after a selection.
#pragma once

#include "cli/CommandLine.h"
#include "cli/RunCli.h"

namespace glutwacht::cli {

int runApply(const CommandLine& line, CliContext& context);

}  // namespace glutwacht::cli
