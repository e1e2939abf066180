// The real program as a player starts it: arguments, streams and exit status through the system.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string_view>

#include "CliFixture.h"

#ifndef _WIN32
#include <sys/wait.h>
#endif

namespace glutwacht {
namespace {

class program : public testing::CliTest {
 protected:
  // Runs the built program with its output in files of the sandbox.
  testing::CliResult start(const std::string& arguments) {
    std::ostringstream command;
    command << quoted(programPath()) << ' ' << arguments << " <" << quoted(write("stdin.txt", ""))
            << " >" << quoted(path("stdout.txt")) << " 2>" << quoted(path("stderr.txt"));
#ifdef _WIN32
    // cmd.exe strips the first and the last quote of the whole line.
    const std::string line = quoted(command.str());
    const int raw = std::system(line.c_str());
#else
    const int raw = std::system(command.str().c_str());
#endif
    testing::CliResult result;
#ifdef _WIN32
    result.status = raw;
#else
    result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
#endif
    result.out = read("stdout.txt");
    result.err = read("stderr.txt");
    return result;
  }

  // The program's path in the system's own spelling, which cmd.exe needs.
  static std::string programPath() {
    return testing::utf8(std::filesystem::path(GLUTWACHT_CLI_PROGRAM).make_preferred());
  }

  static std::string quoted(std::string_view text) {
    std::string result = "\"";
    result.append(text).append("\"");
    return result;
  }
};

TEST_F(program, reports_json_and_maps_errors_to_exit_statuses) {
  addScenario("Amida", testing::joinLines(testing::editableScriptLines()));

  const testing::CliResult status = start("--game-folder " + quoted(gameFolder) + " status --json");
  EXPECT_EQ(status.status, 0) << status.err;
  EXPECT_EQ(nlohmann::json::parse(status.out).at("scripts").at(0).at("state"), "Editable");

  const testing::CliResult unknown = start("--game-folder " + quoted(gameFolder) + " status Zama");
  EXPECT_EQ(unknown.status, 1) << unknown.err;
  const testing::CliResult unasked =
      start("--game-folder " + quoted(gameFolder) + " restore Amida");
  EXPECT_EQ(unasked.status, 2) << unasked.err;
  EXPECT_EQ(start("frobnicate").status, 2);
  const testing::CliResult noGame = start("--game-folder " + quoted(path("Leer")) + " status");
  EXPECT_EQ(noGame.status, 3) << noGame.err;
}

TEST_F(program, demo_works_on_a_fresh_copy_says_where_and_removes_it_at_the_end) {
  const testing::CliResult result = start("--demo status");
  EXPECT_EQ(result.status, 0) << result.err;
  const std::string said = "Das Beispielspiel wurde nach ";
  ASSERT_TRUE(result.err.starts_with(said)) << result.err;
  const std::string copy =
      result.err.substr(said.size(), result.err.find(" kopiert.") - said.size());
  EXPECT_NE(result.out, "");
  // The last word on the error stream, after the command's own.
  const std::string removed = "Die Kopie des Beispielspiels in " + copy + " wurde entfernt.";
  EXPECT_EQ(result.err.rfind(removed), result.err.find_last_not_of("\r\n") + 1 - removed.size())
      << result.err;
  EXPECT_FALSE(std::filesystem::exists(testing::fromUtf8(copy))) << copy;
}

#ifndef _WIN32
// A full disk and a reader that went away: the loss is said, and the status is not 0.
TEST_F(program, output_that_cannot_be_written_is_an_error) {
  write("Caesar IV/Data/Scenarios/Amida.cs", testing::joinLines(testing::editableScriptLines()));
  const std::string status = quoted(programPath()) + " --game-folder " + quoted(gameFolder) +
                             " status --verbose 2>" + quoted(path("stderr.txt"));
  const std::string exitStatus = "echo $? >" + quoted(path("status.txt"));
  struct Case {
    const char* name;
    std::string script;
  };
  const std::array cases{
      Case{"a full disk", status + " >/dev/full; " + exitStatus},
      Case{"a closed output", status + " >&-; " + exitStatus},
      // The reader has ended before the program writes.
      Case{"a closed pipe", "{ sleep 0.3; " + status + "; " + exitStatus + "; } | true"},
      // On the sample game's copy the command runs apart from the copy's keeper.
      Case{"a full disk under --demo", quoted(programPath()) + " --demo status 2>" +
                                           quoted(path("stderr.txt")) + " >/dev/full; " +
                                           exitStatus}};
  for (const Case& c : cases) {
    write("run.sh", c.script + "\n");
    ASSERT_EQ(std::system(("sh " + quoted(path("run.sh"))).c_str()), 0) << c.name;
    EXPECT_EQ(read("status.txt"), "1\n") << c.name;
    EXPECT_NE(read("stderr.txt").find("Die Ausgabe konnte nicht geschrieben werden: "),
              std::string::npos)
        << c.name << ": " << read("stderr.txt");
  }
}
#endif

}  // namespace
}  // namespace glutwacht
