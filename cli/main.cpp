// Starts the command-line program with the system's streams, terminal and game location.
#include <iostream>

#include "cli/RunCli.h"
#include "platform/Console.h"
#include "platform/GameLocation.h"

int main(int argc, char** argv) {
  using namespace glutwacht;
  platform::prepareConsole();
  cli::CliContext context{std::cin, std::cout, std::cerr, platform::standardInputIsTerminal(),
                          [] { return platform::readInstallLocation(); }};
  return cli::runCli(platform::commandLineArguments(argc, argv), context);
}
