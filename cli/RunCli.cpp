// Reading the command line and handing over to the command asked for.
#include "cli/RunCli.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <new>
#include <string>

#include "cli/ApplyCommand.h"
#include "cli/CommandLine.h"
#include "cli/LocateCommand.h"
#include "cli/PreviewCommand.h"
#include "cli/RestoreCommand.h"
#include "cli/SettingsCommand.h"
#include "cli/StatusCommand.h"
#include "cli/Terminal.h"
#include "platform/Error.h"
#include "platform/FileSystem.h"
#include "platform/Language.h"
#include "platform/Messages.h"
#include "platform/StopSignals.h"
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
    case Command::Reapply:
      return runReapply(line, context);
    case Command::SettingsExport:
      return runSettingsExport(line, context);
    case Command::SettingsImport:
      return runSettingsImport(line, context);
    case Command::Preview:
      return runPreview(line, context);
    case Command::Locate:
      return runLocate(line, context);
  }
  return kUsageError;
}

// Output lost to a full disk or a closed pipe is a failure the caller must
// hear of: a script reading it would take half a listing for the whole.
int checkedOutput(int status, Terminal& terminal) {
  errno = 0;
  if (terminal.outputWritten()) return status;
  [[maybe_unused]] const int reason = errno;
  std::string text(tr("Die Ausgabe konnte nicht geschrieben werden."));
#ifndef _WIN32
  // errno; Windows gives its reasons by GetLastError, which the streams do not keep.
  if (reason != 0) {
    text = format(tr("Die Ausgabe konnte nicht geschrieben werden: %1."),
                  {platform::systemErrorText(reason)});
  }
#endif
  terminal.warn(text);
  return status == kSuccess ? kScriptFailed : status;
}

// Runs the command on a fresh copy of the sample game, which is removed again
// afterwards, whatever the command's outcome.
int runOnDemoGame(CommandLine line, CliContext& context, Terminal& terminal) {
  // Caught from before the copy is made, so that no moment leaves it behind.
  platform::StopSignals stopSignals;
  TemporaryDemoGame demo;
  terminal.warn(demo.copiedNote());
  line.global.gameFolder = demo.gameFolder();
  const auto onCopy = [&] {
    int status = kScriptFailed;
    try {
      status = runCommand(line, context);
    } catch (const Error& error) {
      terminal.problem(error.problem());
    }
    // The work may run in a process of its own, which ends here: its output is checked here.
    status = checkedOutput(status, terminal);
    context.err.flush();
    return status;
  };
  // Stopped from the terminal or by the system, the run leaves no copy behind either.
  const auto removeCopy = [&] { terminal.warn(demo.removeWithNote()); };
  const int status = platform::runStoppable(stopSignals, onCopy, removeCopy);
  removeCopy();
  return status;
}

[[noreturn]] void terminateOnFailure() {
  try {
    if (const std::exception_ptr current = std::current_exception())
      std::rethrow_exception(current);
  } catch (const std::bad_alloc&) {
    // Written without allocating: there is no memory to be had.
    const std::string_view outOfMemory = tr(messages::kOutOfMemory);
    std::fwrite(outOfMemory.data(), 1, outOfMemory.size(), stderr);
    std::fputs(".\n", stderr);
    std::_Exit(kScriptFailed);
  } catch (...) {
  }
  std::abort();
}

}  // namespace

void reportOutOfMemoryOnTermination() {
  std::set_terminate(terminateOnFailure);
}

namespace {

int runArguments(const std::vector<std::string>& arguments, CliContext& context,
                 Terminal& terminal) {
  try {
    const ParsedCommandLine parsed = parseCommandLine(
        arguments, context.outputColumns > 0 ? context.outputColumns : kDefaultHelpWidth);
    terminal.write(parsed.help);
    terminal.writeError(parsed.usageError);
    if (!parsed.commandLine) return parsed.exitStatus;
    if (parsed.commandLine->global.demo) {
      return runOnDemoGame(*parsed.commandLine, context, terminal);
    }
    return runCommand(*parsed.commandLine, context);
  } catch (const Error& error) {
    // An error outside any one script's handling: the game could not be read or
    // the sample game not copied.
    terminal.problem(error.problem());
    return kScriptFailed;
  } catch (const std::bad_alloc&) {
    // The steps that hold a whole script or picture report this themselves,
    // having changed nothing; this is any other step, such as writing a preview.
    // Said without a new text: memory is short.
    terminal.writeError(tr(messages::kOutOfMemory));
    terminal.writeError(".\n");
    return kScriptFailed;
  }
}

}  // namespace

int runCli(const std::vector<std::string>& arguments, CliContext& context) {
  // The help and every refusal of the command line are in the language asked for.
  platform::chooseLanguage(arguments);
  Terminal terminal(context);
  return checkedOutput(runArguments(arguments, context, terminal), terminal);
}

}  // namespace glutwacht::cli
