// Starts the command-line program with the system's streams, terminal and game location.
#include <iostream>

#include "cli/CommandLineArguments.h"
#include "cli/RunCli.h"
#include "cli/Terminal.h"

int main(int argc, char** argv) {
  using namespace glutwacht;
  cli::prepareConsole();
  cli::CliContext context{
      std::cin, std::cout, std::cerr, cli::standardInputIsTerminal(),
      [](const std::string& gameFolder) { return systemEnvironment(gameFolder, std::string()); }};
  return cli::runCli(cli::commandLineArguments(argc, argv), context);
}
