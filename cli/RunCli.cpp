// Reading the command line and handing over to the command asked for.
#include "cli/RunCli.h"

#include <ostream>

#include "cli/ApplyCommand.h"
#include "cli/CommandLine.h"
#include "cli/ConsoleText.h"
#include "cli/LocateCommand.h"
#include "cli/PreviewCommand.h"
#include "cli/RestoreCommand.h"
#include "cli/StatusCommand.h"
#include "platform/Error.h"

namespace glutwacht::cli {
namespace {

int runCommand(const CommandLine& line, CliContext& context) {
  switch (line.command) {
    case Command::Status:
      return runStatus(line, context);
    case Command::Apply:
      return runApply(line, context);
    case Command::Restore:
      return runRestore(line, context);
    case Command::Preview:
      return runPreview(line, context);
    case Command::Locate:
      return runLocate(line, context);
  }
  return kUsageError;
}

}  // namespace

int runCli(const std::vector<std::string>& arguments, CliContext& context) {
  const ParsedCommandLine parsed = parseCommandLine(arguments, context.out, context.err);
  if (!parsed.commandLine) return parsed.exitStatus;
  try {
    return runCommand(*parsed.commandLine, context);
  } catch (const Error& error) {
    // An error outside any one script's handling: the game could not be read or
    // the sample game not copied.
    context.err << consoleText(error.what()) << '\n';
    return kScriptFailed;
  }
}

}  // namespace glutwacht::cli
