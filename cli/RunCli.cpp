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
#include "service/DemoGame.h"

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

// Runs the command on a fresh copy of the sample game, which is removed again
// afterwards, whatever the command's outcome.
int runOnDemoGame(CommandLine line, CliContext& context) {
  TemporaryDemoGame demo;
  context.err << demo.copiedNote() << '\n';
  line.global.gameFolder = demo.gameFolder();
  int status = kScriptFailed;
  try {
    status = runCommand(line, context);
  } catch (const Error& error) {
    context.err << consoleText(error.what()) << '\n';
  }
  context.err << demo.removeWithNote() << '\n';
  return status;
}

}  // namespace

int runCli(const std::vector<std::string>& arguments, CliContext& context) {
  const ParsedCommandLine parsed = parseCommandLine(arguments, context.out, context.err);
  if (!parsed.commandLine) return parsed.exitStatus;
  try {
    if (parsed.commandLine->global.demo) return runOnDemoGame(*parsed.commandLine, context);
    return runCommand(*parsed.commandLine, context);
  } catch (const Error& error) {
    // An error outside any one script's handling: the game could not be read or
    // the sample game not copied.
    context.err << consoleText(error.what()) << '\n';
    return kScriptFailed;
  }
}

}  // namespace glutwacht::cli
