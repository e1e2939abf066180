// Two glutwacht-cli started together on one game, many times: no setting is lost, no pristine copy
// is taken from an edited script, and a run that cannot take its turn says so.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <chrono>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "CliFixture.h"
#include "SpawnedProgram.h"
#include "platform/FileLock.h"

namespace glutwacht {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// One of the two runs: what it asks for and how it ended.
struct ProgramRun {
  std::vector<std::string> arguments;
  std::string setting;  // the field of status --json's "settings" it turns "off"
  int status = -1;
  std::string err{};
};

class two_programs : public testing::CliTest {
 protected:
  // Starts both runs at once and waits for both.
  void runTogether(ProgramRun& first, ProgramRun& second) {
    std::vector<std::string> line1{"--game-folder", gameFolder};
    std::vector<std::string> line2 = line1;
    line1.insert(line1.end(), first.arguments.begin(), first.arguments.end());
    line2.insert(line2.end(), second.arguments.begin(), second.arguments.end());
    testing::SpawnedProgram one(line1, path("out1.txt"), path("err1.txt"));
    testing::SpawnedProgram two(line2, path("out2.txt"), path("err2.txt"));
    first.status = one.wait();
    second.status = two.wait();
    first.err = read("err1.txt");
    second.err = read("err2.txt");
  }

  // The settings of every script as status --json reads them.
  nlohmann::json settings() {
    const testing::CliResult status = runOnGame({"status", "--json"});
    EXPECT_EQ(status.status, 0) << status.err;
    nlohmann::json byScript;
    const nlohmann::json report = nlohmann::json::parse(status.out);
    for (const auto& script : report["scripts"]) {
      byScript[script["script"].get<std::string>()] = script["settings"];
    }
    return byScript;
  }

  // A run that succeeded left its setting in every script; one that did not
  // take its turn said so with status 4. Counts the second kind.
  void expectNothingLost(const ProgramRun& run, const nlohmann::json& now, const std::string& trace,
                         int& waitedInVain) {
    if (run.status == 4) {
      EXPECT_NE(run.err.find("Ein anderes Programm arbeitet gerade an diesem Spiel"),
                std::string::npos)
          << trace << ": " << run.err;
      ++waitedInVain;
      return;
    }
    ASSERT_EQ(run.status, 0) << trace << ": " << run.err;
    for (const auto& [script, toggles] : now.items()) {
      EXPECT_EQ(toggles[run.setting], "off") << trace << ": " << script << " lost " << run.setting;
    }
  }

  void expectPristineCopies(const std::vector<std::string>& names, const std::string& original,
                            const std::string& trace) {
    for (const std::string& name : names) {
      EXPECT_EQ(read(backup(name + ".cs")), original) << trace << ": " << name;
    }
  }
};

TEST_F(two_programs, two_applies_on_one_script_keep_both_settings) {
  const std::string original = testing::largeEditableScript(256 << 10);
  addScenario("Amida", original);
  constexpr int kTrials = 15;
  int waitedInVain = 0;
  for (int trial = 0; trial < kTrials; ++trial) {
    const std::string trace = "trial " + std::to_string(trial);
    write(scenario("Amida.cs"), original);
    if (trial % 3 == 0) fs::remove_all(root() / "Caesar IV/Data/CSSavePfad");
    ProgramRun fire{.arguments = {"apply", "--fire", "off", "Amida"}, .setting = "fire"};
    ProgramRun weather{.arguments = {"apply", "--weather", "off", "Amida"}, .setting = "weather"};
    runTogether(fire, weather);
    const nlohmann::json now = settings();
    expectNothingLost(fire, now, trace, waitedInVain);
    expectNothingLost(weather, now, trace, waitedInVain);
    expectPristineCopies({"Amida"}, original, trace);
  }
  std::cout << "two_programs: " << kTrials << " pairs on one script, " << waitedInVain
            << " runs waited in vain\n";
}

TEST_F(two_programs, two_applies_on_two_scripts_both_keep_their_record) {
  const std::string original = testing::largeEditableScript(64 << 10);
  addScenario("Amida", original);
  addScenario("Roma", original);
  constexpr int kTrials = 10;
  int waitedInVain = 0;
  for (int trial = 0; trial < kTrials; ++trial) {
    const std::string trace = "trial " + std::to_string(trial);
    write(scenario("Amida.cs"), original);
    write(scenario("Roma.cs"), original);
    fs::remove_all(root() / "Caesar IV/Data/CSSavePfad");
    ProgramRun amida{.arguments = {"apply", "--fire", "off", "Amida"}, .setting = "fire"};
    ProgramRun roma{.arguments = {"apply", "--god", "off", "Roma"}, .setting = "god"};
    runTogether(amida, roma);
    const nlohmann::json record =
        nlohmann::json::parse(read("Caesar IV/Data/CSSavePfad/Glutwacht.json"));
    for (const auto& [run, script] : {std::pair{&amida, "Amida.cs"}, std::pair{&roma, "Roma.cs"}}) {
      if (run->status == 4) {
        ++waitedInVain;
        continue;
      }
      ASSERT_EQ(run->status, 0) << trace << ": " << run->err;
      EXPECT_EQ(record["scripts"][script]["settings"][run->setting], "off")
          << trace << ": " << script << "'s choice lost";
    }
  }
  std::cout << "two_programs: " << kTrials << " pairs on two scripts, " << waitedInVain
            << " runs waited in vain\n";
}

TEST_F(two_programs, two_applies_on_a_fresh_game_fill_the_store_from_the_originals) {
  const std::string original = testing::largeEditableScript(64 << 10);
  const std::vector<std::string> names{"Amida", "Capua", "Roma", "Zama"};
  constexpr int kTrials = 15;
  int waitedInVain = 0;
  for (int trial = 0; trial < kTrials; ++trial) {
    const std::string trace = "trial " + std::to_string(trial);
    fs::remove_all(root() / "Caesar IV/Data/CSSavePfad");
    for (const std::string& name : names) addScenario(name, original);
    ProgramRun fire{.arguments = {"apply", "--fire", "off", "--all"}, .setting = "fire"};
    ProgramRun god{.arguments = {"apply", "--god", "off", "--all"}, .setting = "god"};
    runTogether(fire, god);
    const nlohmann::json now = settings();
    expectNothingLost(fire, now, trace, waitedInVain);
    expectNothingLost(god, now, trace, waitedInVain);
    expectPristineCopies(names, original, trace);
  }
  std::cout << "two_programs: " << kTrials << " pairs on a fresh game, " << waitedInVain
            << " runs waited in vain\n";
}

// The program waits its three seconds for the other one, then says so.
TEST_F(two_programs, a_run_that_cannot_take_its_turn_says_so_and_changes_nothing) {
  const std::string original = testing::joinLines(testing::editableScriptLines());
  addScenario("Amida", original);
  const std::string lockFile = path("Caesar IV/Data/Glutwacht.lock");
  const std::unique_ptr<platform::FileLock> other = platform::lockFile(lockFile, 0ms);
  ASSERT_NE(other, nullptr);

  testing::SpawnedProgram program({"--game-folder", gameFolder, "apply", "--fire", "off", "--all"},
                                  path("out.txt"), path("err.txt"));
  EXPECT_EQ(program.wait(), 4);
  EXPECT_EQ(read("err.txt"),
            "Ein anderes Programm arbeitet gerade an diesem Spiel (es hält die Sperre " + lockFile +
                "). Es wurde nichts geändert. Bitte später noch einmal versuchen.\n");
  EXPECT_EQ(read(scenario("Amida.cs")), original);
  EXPECT_FALSE(exists(backup(""))) << "no store is made";
}

}  // namespace
}  // namespace glutwacht
