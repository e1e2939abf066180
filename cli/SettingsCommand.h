// The player's recorded settings written out as JSON, and read in from such a file.
#pragma once

#include "cli/CommandLine.h"
#include "cli/RunCli.h"

namespace glutwacht::cli {

int runSettingsExport(const CommandLine& line, CliContext& context);
int runSettingsImport(const CommandLine& line, CliContext& context);

}  // namespace glutwacht::cli
