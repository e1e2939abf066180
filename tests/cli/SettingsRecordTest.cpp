// The settings a player chose, kept beside the pristine copies: a script the game put back is
// told and re-applied, a newer original is kept, a damaged record is set aside, and a profile
// travels between games.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <array>
#include <filesystem>
#include <string>
#include <string_view>

#include "CliFixture.h"

namespace glutwacht {
namespace {

namespace fs = std::filesystem;
using testing::editableScriptLines;
using testing::joinLines;

// Drives the command-line program through sequences of commands on a test game folder and checks
// what it remembers of the switches chosen for each script. Both scenarios start from the same
// bytes, so whole-file comparisons tell an original from an edited script. An apply fills the
// store folder with a backup and a record. The tests then change scripts, store or record from
// outside and check how status, reapply, restore and import respond. Script files and store carry
// over from one command to the next, so the order of the calls within a test matters.
class settings_record : public testing::CliTest {
 protected:
  // The text starts with a UTF-8 byte order mark, so each comparison with it also fails when an
  // edit or a restore drops or doubles those three bytes.
  settings_record() : original("\xEF\xBB\xBF" + joinLines(editableScriptLines())) {
    addScenario("Amida", original);
    addScenario("Roma", original);
  }

  // What a file check of the game does: the script is its original again.
  void putBack(std::string_view base) {
    // Needs a backup, so an apply has to come first. The record stays as it was, and that
    // difference between record and script is what counts as reverted.
    write(scenario(std::string(base) + ".cs"), read(backup(std::string(base) + ".cs")));
  }

  nlohmann::json statusJson(std::string_view script) {
    const testing::CliResult status = runOnGame({"status", "--json", std::string(script)});
    // EXPECT and not ASSERT: GoogleTest's ASSERT macros return without a value, which a function
    // with a result does not allow.
    EXPECT_EQ(status.status, 0) << status.err;
    return nlohmann::json::parse(status.out)["scripts"][0];
  }

  std::string record() const { return read(backup("Glutwacht.json")); }

  // Lists the direct entries of a folder in the store, in no fixed order; an empty name means the
  // store itself. The name is converted through char8_t so that "ältere Originale" is read as
  // UTF-8 on every platform. A missing folder throws.
  std::vector<fs::path> filesIn(std::string_view folder) const {
    std::vector<fs::path> files;
    for (const auto& entry :
         fs::directory_iterator(root() / "Caesar IV/Data/CSSavePfad" /
                                fs::path(std::u8string(folder.begin(), folder.end())))) {
      files.push_back(entry.path().filename());
    }
    return files;
  }

  const std::string original;
};

TEST_F(settings_record, a_script_put_back_is_told_and_reapply_writes_exactly_the_choice_again) {
  ASSERT_EQ(runOnGame({"apply", "--fire=off", "--weather=off", "Amida"}).status, 0);
  // These bytes are the yardstick: reapply has to produce them again from the original and the
  // record alone.
  const std::string edited = read(scenario("Amida.cs"));
  putBack("Amida");

  const testing::CliResult status = runOnGame({"status", "Amida"});
  EXPECT_NE(status.out.find("  zurückgesetzt: ohne Feuer, Wetter\n"), std::string::npos)
      << status.out;
  const testing::CliResult detail = runOnGame({"status", "--verbose", "Amida"});
  EXPECT_NE(detail.out.find("| zurückgesetzt: ohne Feuer, Wetter |"), std::string::npos)
      << detail.out;
  // The state describes the script as it lies there now, without edits, while "recorded" still
  // holds the earlier choice. Switches not named in the apply are recorded as on.
  const nlohmann::json amida = statusJson("Amida");
  EXPECT_EQ(amida["state"], "Editable");
  EXPECT_EQ(amida["reverted"], true);
  EXPECT_EQ(amida["recorded"]["settings"],
            (nlohmann::json{{"fire", "off"}, {"god", "on"}, {"plague", "on"}, {"weather", "off"}}));
  EXPECT_EQ(statusJson("Roma")["reverted"], false);

  // Has to run before the real reapply, while there is still something to announce; the script
  // must stay the original.
  const testing::CliResult dryRun = runOnGame({"reapply", "--dry-run"});
  EXPECT_EQ(dryRun.status, 0) << dryRun.err;
  EXPECT_NE(dryRun.out.find("Amida.cs: würde eingestellt"), std::string::npos) << dryRun.out;
  EXPECT_EQ(read(scenario("Amida.cs")), original);

  const testing::CliResult reapply = runOnGame({"reapply"});
  EXPECT_EQ(reapply.status, 0) << reapply.err;
  EXPECT_EQ(read(scenario("Amida.cs")), edited);
  EXPECT_EQ(read(backup("Amida.cs")), original);

  const std::string recordBefore = record();
  // Equal bytes alone would not show that the file was left alone; an unchanged write time does.
  const auto written = fs::last_write_time(path(scenario("Amida.cs")));
  for (const std::vector<std::string>& again :
       {std::vector<std::string>{"reapply"}, std::vector<std::string>{"reapply", "Amida"}}) {
    const testing::CliResult second = runOnGame(again);
    EXPECT_EQ(second.status, 0) << second.err;
    EXPECT_EQ(read(scenario("Amida.cs")), edited);
    EXPECT_EQ(fs::last_write_time(path(scenario("Amida.cs"))), written);
    EXPECT_EQ(record(), recordBefore);
  }
}

// Both scripts get the same choice but only Amida is restored, so Roma shows that a restore drops
// one entry and not the whole record.
TEST_F(settings_record, a_restore_forgets_the_choice_and_a_script_without_one_is_not_reapplied) {
  ASSERT_EQ(runOnGame({"apply", "--god=off", "Amida", "Roma"}).status, 0);
  ASSERT_EQ(runOnGame({"restore", "--yes", "Amida"}).status, 0);
  // A key left out would read as null here too, since operator[] on a non-const JSON object
  // inserts it.
  EXPECT_EQ(statusJson("Amida")["recorded"], nullptr);
  EXPECT_EQ(statusJson("Amida")["reverted"], false);
  EXPECT_FALSE(nlohmann::json::parse(record())["scripts"].contains("Amida.cs"));
  EXPECT_TRUE(nlohmann::json::parse(record())["scripts"].contains("Roma.cs"));

  const testing::CliResult named = runOnGame({"reapply", "Amida"});
  EXPECT_EQ(named.status, 1);
  EXPECT_NE(named.err.find("keine Einstellungen vermerkt"), std::string::npos) << named.err;
  EXPECT_EQ(read(scenario("Amida.cs")), original);
}

TEST_F(settings_record,
       a_patched_script_keeps_the_older_original_and_restore_gives_the_patch_back) {
  ASSERT_EQ(runOnGame({"status"}).status, 0);
  ASSERT_EQ(runOnGame({"apply", "--plague=off", "Amida"}).status, 0);
  ASSERT_EQ(runOnGame({"restore", "--yes", "Amida"}).status, 0);
  // One more line makes a script that holds no edit and yet differs from the backup, which is how
  // a newer original shows itself.
  const std::string patched = original + "// Patch 1.1\r\n";
  write(scenario("Amida.cs"), patched);

  EXPECT_EQ(statusJson("Amida")["newerOriginal"], true);
  EXPECT_NE(runOnGame({"status", "Amida"}).out.find("  neues Original\n"), std::string::npos);
  EXPECT_NE(runOnGame({"status", "-v", "Amida"}).out.find("| neues Original |"), std::string::npos);
  // Taking every edit back leaves a script that holds none alone.
  const testing::CliResult all = runOnGame({"restore", "--all", "--yes"});
  EXPECT_EQ(all.status, 0) << all.err;
  EXPECT_EQ(read(scenario("Amida.cs")), patched);

  // The backup must become the patched script before the edit is written, and the first original
  // moves to the folder for older ones. The player is told on the error output, but the command
  // still succeeds.
  const testing::CliResult apply = runOnGame({"apply", "--fire=off", "Amida"});
  ASSERT_EQ(apply.status, 0) << apply.err;
  EXPECT_NE(apply.err.find("ältere Originale"), std::string::npos) << apply.err;
  EXPECT_EQ(read(backup("Amida.cs")), patched);
  const std::vector<fs::path> kept = filesIn("ältere Originale");
  // An ASSERT, because kept[0] is read next.
  ASSERT_EQ(kept.size(), 1U);
  // "Amida.cs." has nine characters; what follows it in the name is left open.
  EXPECT_EQ(kept[0].string().substr(0, 9), "Amida.cs.");
  EXPECT_EQ(read(backup("ältere Originale/" + kept[0].string())), original);

  ASSERT_EQ(runOnGame({"restore", "--yes", "Amida"}).status, 0);
  EXPECT_EQ(read(scenario("Amida.cs")), patched);

  // A second patch keeps the first aside too, under a name of its own.
  write(scenario("Amida.cs"), patched + "// Patch 1.2\r\n");
  ASSERT_EQ(runOnGame({"apply", "--fire=off", "Amida"}).status, 0);
  EXPECT_EQ(filesIn("ältere Originale").size(), 2U);
}

TEST_F(settings_record, an_older_original_is_put_over_a_newer_script_only_when_the_player_says_so) {
  ASSERT_EQ(runOnGame({"status"}).status, 0);
  ASSERT_EQ(runOnGame({"apply", "--plague=off", "Amida"}).status, 0);
  ASSERT_EQ(runOnGame({"restore", "--yes", "Amida"}).status, 0);
  const std::string patched = original + "// Patch 1.1\r\n";
  write(scenario("Amida.cs"), patched);

  // Without --yes the restore has to ask, so the answers come from a pretended terminal. A refusal
  // counts as success and leaves the newer script in place.
  inputIsTerminal = true;
  input = "n\n";
  const testing::CliResult no = runOnGame({"restore", "Amida"});
  EXPECT_EQ(no.status, 0) << no.err;
  EXPECT_NE(no.err.find("ist nicht editiert, und das gesicherte Original ist älter"),
            std::string::npos)
      << no.err;
  EXPECT_EQ(read(scenario("Amida.cs")), patched);

  input = "j\n";
  ASSERT_EQ(runOnGame({"restore", "Amida"}).status, 0);
  EXPECT_EQ(read(scenario("Amida.cs")), original);
}

struct DamagedRecord {
  std::string_view name;
  std::string_view text;
};
// Each text gets one step further than the one before: it does not parse, lacks the format, has
// schema 2, or has a wrong value. The last one names Roma.cs while the test asks about Amida, so
// one bad entry makes the whole record unreadable.
constexpr std::array kDamagedRecords{
    DamagedRecord{.name = "not JSON", .text = "{\"format\": \"glutwacht-settings\", \"sch"},
    DamagedRecord{.name = "another program's", .text = "{\"theme\": \"dark\"}"},
    DamagedRecord{.name = "a later schema",
                  .text = "{\"format\": \"glutwacht-settings\", \"schema\": 2, \"scripts\": {}}"},
    DamagedRecord{.name = "a setting neither on nor off",
                  .text = "{\"format\": \"glutwacht-settings\", \"schema\": 1, \"scripts\": "
                          "{\"Roma.cs\": {\"settings\": {\"fire\": \"aus\"}}}}"},
};

TEST_F(settings_record, a_damaged_record_is_set_aside_with_a_message_and_a_new_one_begins) {
  for (const DamagedRecord& damaged : kDamagedRecords) {
    // Each round needs an empty store, or the file set aside in the round before would be found
    // again and compared with the wrong text.
    fs::remove_all(root() / "Caesar IV/Data/CSSavePfad");
    write(scenario("Amida.cs"), original);
    fs::create_directories(root() / "Caesar IV/Data/CSSavePfad");
    write(backup("Glutwacht.json"), damaged.text);

    const testing::CliResult status = runOnGame({"status", "Amida"});
    EXPECT_EQ(status.status, 0) << damaged.name << ": " << status.err;
    EXPECT_NE(status.err.find("nicht lesbar"), std::string::npos) << damaged.name;

    const testing::CliResult apply = runOnGame({"apply", "--fire=off", "Amida"});
    EXPECT_EQ(apply.status, 0) << damaged.name << ": " << apply.err;
    EXPECT_NE(apply.err.find("beiseitegelegt"), std::string::npos) << damaged.name;
    // Names as UTF-8: on Windows a path's string() is in the system's code page.
    const std::string aside = "Glutwacht.json.beschädigt-";
    bool found = false;
    for (const fs::path& file : filesIn("")) {
      const std::string name = testing::utf8(file);
      if (name.starts_with(aside)) {
        found = true;
        // The damaged bytes must survive unchanged, whatever follows the prefix in the file's
        // name.
        EXPECT_EQ(read(backup(name)), damaged.text) << damaged.name;
      }
    }
    EXPECT_TRUE(found) << damaged.name;
    EXPECT_EQ(statusJson("Amida")["recorded"]["settings"]["fire"], "off") << damaged.name;
  }
}

TEST_F(settings_record, a_profile_travels_to_another_game_which_is_told_what_it_lacks) {
  addScenario("Tingis", original);
  ASSERT_EQ(runOnGame({"apply", "--weather=off", "Amida", "Tingis"}).status, 0);
  const testing::CliResult exported = runOnGame({"settings", "export"});
  ASSERT_EQ(exported.status, 0) << exported.err;
  const std::string profile = write("profil.json", exported.out);

  // A reinstall: the original scripts, no store, no record; Tingis is gone.
  fs::remove_all(root() / "Caesar IV/Data/CSSavePfad");
  write(scenario("Amida.cs"), original);
  fs::remove(path(scenario("Tingis.cs")));

  const testing::CliResult imported = runOnGame({"settings", "import", profile});
  EXPECT_EQ(imported.status, 0) << imported.err;
  EXPECT_NE(imported.out.find("fehlen in diesem Spiel"), std::string::npos) << imported.out;
  EXPECT_NE(imported.out.find("Tingis.cs"), std::string::npos) << imported.out;
  // Only scripts that are absent are listed, so Amida, which exists here, must not appear.
  EXPECT_EQ(imported.out.find("Amida.cs"), std::string::npos) << imported.out;
  // The import fills the record but does not edit the script, which therefore counts as reverted
  // until the reapply below.
  EXPECT_EQ(statusJson("Amida")["reverted"], true);
  ASSERT_EQ(runOnGame({"reapply", "--all"}).status, 0);
  EXPECT_EQ(statusJson("Amida")["settings"]["weather"], "off");

  write("fremd.json", "{\"theme\": \"dark\"}");
  EXPECT_EQ(runOnGame({"settings", "import", path("fremd.json")}).status, 1);
}

}  // namespace
}  // namespace glutwacht
