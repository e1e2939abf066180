// Starts the command-line program with the system's streams, terminal and game location.
#include <iostream>
#include <new>

#include "cli/CommandLine.h"
#include "cli/RunCli.h"
#include "locate/GameFolderSearch.h"
#include "locate/RememberedGameFolder.h"
#include "platform/Console.h"
#include "platform/Messages.h"

int main(int argc, char** argv) try {
  using namespace glutwacht;
  cli::reportOutOfMemoryOnTermination();
  platform::prepareConsole();
  cli::CliContext context{
      std::cin,
      std::cout,
      std::cerr,
      platform::standardInputIsTerminal(),
      [](const std::string& gameFolderOption) {
        return locate::searchGameFolder(locate::systemLocationSources(gameFolderOption));
      },
      [] { return locate::forgetGameFolder(); }};
  context.outputColumns = platform::standardOutputColumns();
  context.errorIsTerminal = platform::standardErrorIsTerminal();
  return cli::runCli(platform::commandLineArguments(argc, argv), context);
} catch (const std::bad_alloc&) {
  std::cerr << glutwacht::tr(glutwacht::messages::kOutOfMemory) << ".\n";
  return glutwacht::cli::kScriptFailed;
}
