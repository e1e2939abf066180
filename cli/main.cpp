// Starts the command-line program with the system's streams, terminal and game location.
#include <iostream>

#include "cli/RunCli.h"
#include "platform/Console.h"
#include "platform/GameFolderSearch.h"
#include "platform/RememberedGameFolder.h"

int main(int argc, char** argv) {
  using namespace glutwacht;
  platform::prepareConsole();
  cli::CliContext context{
      std::cin,
      std::cout,
      std::cerr,
      platform::standardInputIsTerminal(),
      [](const std::string& gameFolderOption) {
        return platform::searchGameFolder(platform::systemLocationSources(gameFolderOption));
      },
      [] { return platform::forgetGameFolder(); }};
  return cli::runCli(platform::commandLineArguments(argc, argv), context);
}
