// The apply command: first edits and rewrites byte for byte, and the scripts the window refuses.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>

#ifndef _WIN32
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>
#endif

#include <nlohmann/json.hpp>

#include "CliFixture.h"
#include "cli/ConsoleText.h"
#include "platform/FileSystem.h"
#include "service/Problem.h"

namespace glutwacht {
namespace {

using testing::editableScriptLines;
using testing::editedScriptLines;
using testing::joinLines;

// Runs the apply command inside the test process on a sandboxed game folder and compares the
// resulting files byte for byte, together with exit status and German messages. A test lays down
// scripts with addScenario, calls runOnGame, then reads back the script and its copy in the backup
// store. The expected text comes from editedScriptLines, which builds the edit on its own rather
// than asking the program. Passes of a loop within one test share a folder, so a loop that needs a
// fresh backup store removes it itself. A refused script gives status 1 while the others in the
// same call are still edited.
class apply : public testing::CliTest {};

// A script's bytes with a mark and a comment in its own encoding.
struct Encoded {
  const char* name;
  // Bytes that must stand at the very start of the file; empty when the encoding has no mark.
  std::string_view mark;
  // The comment line as raw bytes, without its line break, which encoded() adds.
  std::string_view comment;
};

// The literals are split before "e" because a hex escape takes in every hex digit that follows:
// "\xDFe" would be read as one escape too large for a char.
constexpr std::array kEncodings{
    Encoded{.name = "ANSI",
            .mark = "",
            .comment = "// Gr\xF6\xDF"
                       "e der Stadt"},
    Encoded{.name = "UTF-8 with mark",
            .mark = "\xEF\xBB\xBF",
            .comment = "// Gr\xC3\xB6\xC3\x9F"
                       "e der Stadt"},
};

// A comment line on top moves every anchor and every inserted line down by one,
// so the edited script with the comment on top is what the edit must give.
std::string encoded(const Encoded& encoding, const std::vector<std::string>& lines) {
  std::string bytes(encoding.mark);
  bytes.append(encoding.comment).append("\r\n").append(joinLines(lines));
  return bytes;
}

// Sixteen lines are one Toolset declaration plus three blocks of five. The call mixes "--fire=off"
// with "--plague off" to cover both ways of giving a value. God and weather are not named, so a
// first edit must write them as on.
TEST_F(apply, first_edit_inserts_the_sixteen_lines_in_the_script_own_encoding) {
  for (const Encoded& encoding : kEncodings) {
    const std::string original = encoded(encoding, editableScriptLines());
    addScenario("Amida", original);

    const testing::CliResult result =
        runOnGame({"apply", "--fire=off", "--plague", "off", "Amida"});

    EXPECT_EQ(result.status, 0) << encoding.name << ": " << result.err;
    EXPECT_EQ(read(scenario("Amida.cs")),
              encoded(encoding, editedScriptLines(true, false, true, false)))
        << encoding.name;
    // The backup must hold the bytes from before the edit, mark and comment included.
    EXPECT_EQ(read(backup("Amida.cs")), original) << encoding.name;
    EXPECT_EQ(result.out,
              "Amida.cs: Die geänderte Datei wurde erfolgreich geschrieben!"
              "\nAmida.cs: ist editiert | Feuergefahr: deaktiviert | Gotteffekte: "
              "möglich | Seuchengefahr: deaktiviert | Wettereffekte: möglich\n")
        << encoding.name;
    // The next pass uses the name Amida again. Without the old store gone, the backup check could
    // meet the copy of the previous encoding instead of one taken from this pass's script.
    std::filesystem::remove_all(root() / "Caesar IV" / "Data" / "CSSavePfad");
  }
}

// The first call sets fire off and the second turns it on again while switching weather off. God
// and plague are named in neither and must stay on. The second call also gives the name with its
// ".cs" ending, so both spellings have to reach the same file.
TEST_F(apply, later_edit_changes_only_the_switches_given) {
  addScenario("Amida", joinLines(editableScriptLines()));
  ASSERT_EQ(runOnGame({"apply", "--fire=off", "Amida"}).status, 0);

  const testing::CliResult result = runOnGame({"apply", "--weather=off", "--fire=on", "Amida.cs"});

  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(read(scenario("Amida.cs")), joinLines(editedScriptLines(false, false, false, true)));
  // Reading the state back through status shows that the program recognises its own edit, not just
  // that the bytes match.
  const testing::CliResult shown = runOnGame({"status", "--verbose", "Amida"});
  EXPECT_NE(
      shown.out.find("ist editiert | Feuergefahr: möglich | Gotteffekte: möglich | "
                     "Seuchengefahr: möglich | Wettereffekte: deaktiviert | Original gesichert"),
      std::string::npos)
      << shown.out;
}

// Five scripts: three to change, one that has the settings, one refused.
class apply_batch : public apply {
 protected:
  // The base names are in alphabetical order, and the JSON test relies on it: Actium is expected
  // at index 0 and the refused Emona at index 4. Dertosa already has fire off, so it is unchanged
  // for --fire=off but changed for --god=off. Emona has no method to anchor an edit to.
  apply_batch() {
    for (const char* base : {"Actium", "Baiae", "Cumae"}) {
      addScenario(base, joinLines(editableScriptLines()));
    }
    addScenario("Dertosa", joinLines(editedScriptLines(true, false, false, false)));
    addScenario("Emona", "class Mission\r\n{\r\n}\r\n");
  }
};

// Both runs work on the same folder. The first changes three scripts, so the second finds those
// and Dertosa already set: 0 changed, 4 unchanged. Emona is refused both times, which makes the
// status 1 although the rest succeeded.
TEST_F(apply_batch, ends_with_one_summary_line_and_shows_progress_only_on_a_terminal) {
  errorIsTerminal = true;
  const testing::CliResult result = runOnGame({"apply", "--fire=off", "--all"});
  EXPECT_EQ(result.status, 1) << result.err;
  EXPECT_TRUE(result.out.ends_with(
      "\nZusammen: 3 geändert, 1 unverändert, 1 abgelehnt, 0 fehlgeschlagen.\n"))
      << result.out;
  EXPECT_NE(result.err.find("\r5 von 5 Skripten"), std::string::npos) << result.err;
  // "5 von 5 Skripten" is 16 characters long, so 16 spaces between two carriage returns blank it
  // out and leave the cursor at the start of the line.
  EXPECT_TRUE(result.err.ends_with("\r" + std::string(16, ' ') + "\r"))
      << "the progress is cleared at the end";

  // The same command without a terminal must write no carriage return, so that a redirected error
  // stream holds plain lines.
  errorIsTerminal = false;
  const testing::CliResult again = runOnGame({"apply", "--fire=off", "--all"});
  EXPECT_TRUE(again.out.ends_with(
      "\nZusammen: 0 geändert, 4 unverändert, 1 abgelehnt, 0 fehlgeschlagen.\n"))
      << again.out;
  EXPECT_EQ(again.err.find('\r'), std::string::npos) << again.err;
}

TEST_F(apply_batch, json_gives_each_outcome_and_the_summary) {
  const testing::CliResult result = runOnGame({"apply", "--json", "--god=off", "--all"});
  EXPECT_EQ(result.status, 1) << result.err;
  const nlohmann::json document = nlohmann::json::parse(result.out);
  EXPECT_EQ(document["schema"], 1);
  // The extra parentheses keep the macro from splitting its arguments at the commas inside the
  // braces. JSON objects compare by key, so the order of the four counts does not matter.
  EXPECT_EQ(document["summary"],
            (nlohmann::json{{"changed", 4}, {"unchanged", 0}, {"refused", 1}, {"failed", 0}}));
  // ASSERT stops the test here when the count is wrong, because operator[] on a const JSON array
  // past its end is undefined.
  ASSERT_EQ(document["scripts"].size(), 5u);
  EXPECT_EQ(document["scripts"][0]["script"], "Actium.cs");
  EXPECT_EQ(document["scripts"][0]["outcome"], "changed");
  EXPECT_TRUE(document["scripts"][0]["problem"].is_null());
  EXPECT_EQ(document["scripts"][4]["outcome"], "refused");
  EXPECT_EQ(document["scripts"][4]["problem"]["code"], "not-editable");
}

// Each case pairs one refused script with the editable Zama, named after it, so an edited Zama
// proves that the refusal did not end the run.
TEST_F(apply, leaves_what_the_window_refuses_untouched_and_goes_on_with_the_rest) {
  struct Case {
    const char* base;
    // Points into the local string editable for two of the cases, so that string must outlive the
    // array and stay unmodified.
    const char* script;
    const char* removed;  // a companion file taken away, or none
    // Looked for in the error output right behind "<base>.cs: ".
    std::string expected;
  };
  const std::string editable = joinLines(editableScriptLines());
  const std::array cases{
      Case{.base = "NoAnchors",
           .script = "class Mission\r\n{\r\n}\r\n",
           .removed = nullptr,
           .expected = "nicht editierbar"},
      Case{.base = "NoMap",
           .script = editable.c_str(),
           .removed = "NoMap_Color.dds",
           .expected = problems::mapPictureMissing("NoMap.cs").text},
      Case{.base = "NoScn",
           .script = editable.c_str(),
           .removed = "NoScn.scn",
           .expected = problems::scenarioFileMissing("NoScn.cs").text},
  };
  for (const Case& c : cases) {
    addScenario(c.base, c.script);
    // addScenario writes the script with both companions, so the missing one has to be taken away
    // afterwards.
    if (c.removed != nullptr)
      std::filesystem::remove(root() / testing::fromUtf8(scenario(c.removed)));
    addScenario("Zama", editable);

    const testing::CliResult result = runOnGame({"apply", "--god=off", c.base, "Zama"});

    EXPECT_EQ(result.status, 1) << c.base;
    EXPECT_NE(result.err.find(std::string(c.base) + ".cs: " + c.expected), std::string::npos)
        << c.base << ": " << result.err;
    EXPECT_EQ(read(scenario(std::string(c.base) + ".cs")), c.script) << c.base;
    EXPECT_EQ(read(scenario("Zama.cs")), joinLines(editedScriptLines(false, true, false, false)))
        << c.base;
    // Clears scripts, companions and backup store in one go. The empty Scenarios folder is made
    // again by hand because the fixture's constructor runs once per test, not once per case.
    std::filesystem::remove_all(root() / "Caesar IV" / "Data");
    std::filesystem::create_directories(root() / "Caesar IV" / "Data" / "Scenarios");
  }
}

// With no switch given, a first edit still goes ahead and writes the four settings as on.
TEST_F(apply, all_takes_every_listed_script_and_prepares_the_backup_store_first) {
  addScenario("Amida", joinLines(editableScriptLines()));
  addScenario("Zama", joinLines(editableScriptLines()));
  // Written directly, so it lacks the .scn and _Color.dds that addScenario supplies. It must stay
  // out of --all and yet appear in the new backup store.
  write(scenario("Tools.cs"), "helper, never listed");

  const testing::CliResult result = runOnGame({"apply", "--all"});

  EXPECT_EQ(result.status, 0) << result.err;
  for (const char* name : {"Amida.cs", "Zama.cs"}) {
    EXPECT_EQ(read(scenario(name)), joinLines(editedScriptLines(false, false, false, false)))
        << name;
    EXPECT_EQ(read(backup(name)), joinLines(editableScriptLines())) << name;
  }
  // A new backup store takes a copy of every script, the unlisted ones included.
  EXPECT_EQ(read(backup("Tools.cs")), "helper, never listed");
  EXPECT_EQ(read(scenario("Tools.cs")), "helper, never listed");
}

TEST_F(apply, the_settings_a_script_has_leave_its_file_untouched) {
  addScenario("Amida", joinLines(editableScriptLines()));
  ASSERT_EQ(runOnGame({"apply", "--fire=off", "Amida"}).status, 0);
  // Written back, the script's lone LF breaks would become CR LF.
  std::string edited = read(scenario("Amida.cs"));
  std::erase(edited, '\r');
  write(scenario("Amida.cs"), edited);

  // --god=on was not given before, but the first edit wrote god as on, so neither switch asks for
  // a change.
  const testing::CliResult result = runOnGame({"apply", "--fire=off", "--god=on", "Amida"});

  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(read(scenario("Amida.cs")), edited);
  EXPECT_NE(
      result.out.find("Amida.cs: hat diese Einstellungen schon; die Datei bleibt unverändert."),
      std::string::npos)
      << result.out;
}

// Without a pristine copy an edit would lose the original for good.
TEST_F(apply, refuses_while_no_pristine_copy_can_be_kept) {
  const std::string original = joinLines(editableScriptLines());
  addScenario("Amida", original);
  // A plain file under the store's name makes creating the folder fail whatever rights the test
  // runs with.
  write("Caesar IV/Data/CSSavePfad", "a file where the backup store belongs");

  const testing::CliResult result = runOnGame({"apply", "--fire=off", "Amida"});

  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(read(scenario("Amida.cs")), original);
  // The message is matched up to its colon, since the reason behind it comes from the system and
  // varies.
  EXPECT_NE(result.err.find("Der Sicherungsordner " + path(backup("")) +
                            " konnte nicht angelegt werden: "),
            std::string::npos)
      << result.err;
  EXPECT_NE(result.err.find("Amida.cs: Vom Skript Amida.cs liegt kein Original im "
                            "Sicherungsordner"),
            std::string::npos)
      << result.err;
  // Both messages belong on the error stream; standard output must not report a result for a
  // script that was left alone.
  EXPECT_EQ(result.out, "");
}

#ifndef _WIN32
// Makes a folder refuse new files, for root as well: by its permissions, and
// where the file system allows it by the immutable flag, which binds root too.
class UnwritableFolder {
 public:
  explicit UnwritableFolder(const std::filesystem::path& folder) : m_folder(folder) {
    std::filesystem::permissions(folder, std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::remove);
    // Comes after the permission change, because an immutable folder would refuse that change.
    setImmutable(true);
  }
  ~UnwritableFolder() {
    // The flag has to go first: while it is set, the permissions cannot be restored and the
    // folder's contents cannot be deleted.
    setImmutable(false);
    std::filesystem::permissions(m_folder, std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::add);
  }
  // A copy's destructor would unlock the folder while the first object still counts on it being
  // locked.
  UnwritableFolder(const UnwritableFolder&) = delete;
  UnwritableFolder& operator=(const UnwritableFolder&) = delete;

  // Asks the program's own check whether the lock took hold. It may not for root on a file system
  // without the immutable flag.
  bool refusesFiles() const {
    return platform::folderWriteProblem(testing::utf8(m_folder) + "/").has_value();
  }

 private:
  void setImmutable(bool on) const {
    // Reading is still permitted after the write permission is gone, so the folder can be opened
    // in both directions.
    const int fd = ::open(m_folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    int flags = 0;
    // The current flags are read first so that the folder's other flags survive the write.
    if (::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
      flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
      // Failure is accepted here: setting the flag needs a privilege that ordinary users lack, and
      // for them the removed write permission is enough.
      [[maybe_unused]] const int ignored = ::ioctl(fd, FS_IOC_SETFLAGS, &flags);
    }
    ::close(fd);
  }

  std::filesystem::path m_folder;
};

TEST_F(apply, a_scenario_folder_that_takes_no_files_is_left_alone_with_a_plain_reason) {
  const std::string original = joinLines(editableScriptLines());
  addScenario("Amida", original);
  // Locked after addScenario, which could not create its files otherwise. The destructor unlocks
  // at the end of the test body, also on a skip, before the sandbox is torn down.
  const UnwritableFolder locked(root() / "Caesar IV" / "Data" / "Scenarios");
  if (!locked.refusesFiles()) GTEST_SKIP() << "this file system lets root write anywhere";

  // Apply and restore both write into the scenario folder, so both must stop with the same reason.
  for (const std::vector<std::string>& command :
       {std::vector<std::string>{"apply", "--fire=off", "Amida"},
        std::vector<std::string>{"restore", "--yes", "Amida"}}) {
    const testing::CliResult result = runOnGame(command);
    EXPECT_EQ(result.status, 1) << command[0];
    EXPECT_TRUE(result.err.starts_with("Im Szenarioordner " + path(scenario("")) +
                                       " können keine Dateien angelegt werden: "))
        << result.err;
    EXPECT_NE(result.err.find("Es wurde nichts geändert."), std::string::npos) << result.err;
    EXPECT_EQ(read(scenario("Amida.cs")), original) << command[0];
    // Data itself is still writable and a store could be made there, so its absence shows that the
    // scenario folder is checked first.
    EXPECT_FALSE(exists(backup(""))) << command[0] << ": no backup store is made";
  }
}
#endif

}  // namespace
}  // namespace glutwacht
