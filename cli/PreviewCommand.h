// Writing a scenario's decoded map picture to a PNG or PPM file.
#pragma once

#include "cli/CommandLine.h"
#include "cli/RunCli.h"

namespace glutwacht::cli {

int runPreview(const CommandLine& line, CliContext& context);

}  // namespace glutwacht::cli
