// Starting glutwacht-cli with posix_spawn, so that a test can kill it at any point.
#include "SpawnedProgram.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <csignal>
#include <stdexcept>

extern char** environ;

namespace glutwacht::testing {

SpawnedProgram::SpawnedProgram(const std::vector<std::string>& arguments,
                               const std::string& outFile, const std::string& errFile,
                               const std::string& inFile) {
  std::vector<std::string> line{GLUTWACHT_CLI_PROGRAM};
  line.insert(line.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& argument : line) argv.push_back(argument.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, 0, inFile.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&files, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&files, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  // A test run started in the background ignores SIGINT; the program is to meet
  // every signal as a player's terminal sends it.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t all;
  sigfillset(&all);
  posix_spawnattr_setsigdefault(&attributes, &all);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
  const int failed = posix_spawn(&m_pid, argv[0], &files, &attributes, argv.data(), environ);
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&files);
  if (failed != 0) throw std::runtime_error("glutwacht-cli cannot be started");
}

SpawnedProgram::~SpawnedProgram() {
  if (m_pid > 0) {
    kill();
    wait();
  }
}

int SpawnedProgram::wait() {
  int raw = 0;
  if (m_pid <= 0 || ::waitpid(m_pid, &raw, 0) != m_pid) return -1;
  m_pid = -1;
  return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

void SpawnedProgram::kill() {
  signal(SIGKILL);
}

void SpawnedProgram::signal(int signal) {
  if (m_pid > 0) ::kill(m_pid, signal);
}

}  // namespace glutwacht::testing
