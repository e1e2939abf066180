// The game session with another program at work on the same game, links that lead out of the
// game folder, pipes named like game files, and what a killed run left behind.
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "platform/FileLock.h"
#include "service/GameSession.h"
#include "service/ScenarioSandbox.h"
#include "support/GameFiles.h"

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#endif

namespace glutwacht::testing {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// The fixture leaves start-up to the tests: session() only lists the scripts, and prepare() makes
// the store. A test can so plant links, pipes or leftovers before either step, or between them.
class game_session_safety : public ScenarioSandbox {
 protected:
  GameSession session() {
    GameSession session(GameFolders(path("Caesar IV")));
    // A lock that someone else holds is given up after 50 milliseconds, so the tests that expect a
    // refusal stay quick.
    session.setLockPatience(50ms);
    session.listScripts();
    return session;
  }
  std::set<std::string> namesIn(std::string_view folder) const {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(root() / fromUtf8(folder))) {
      names.insert(utf8(entry.path().filename()));
    }
    return names;
  }
  static ApplyResult applyTo(GameSession& session, std::string_view script,
                             const EventToggles& toggles) {
    // The inspection comes first because the session compares the file with what it read at that
    // moment. The lock is a temporary that lives until the return expression is done, so it covers
    // the whole apply and is let go afterwards. A caller that already holds the game's lock must
    // not use this helper, as the second hold would be refused.
    session.inspect(script, MapCheck::Header, ScriptText::Keep);
    return session.apply(session.lockGame(), script, toggles, WhenUnchanged::Rewrite);
  }
  static void prepare(GameSession& session) {
    // The hold ends when this function returns. A test can therefore call lockGame() again right
    // after prepare() without waiting on its own session.
    const GameLock lock = session.lockGame();
    session.prepareScenarioFolder(lock);
    session.completeBackupStore(lock);
  }
};

// Another program holds the game: nothing is written, and each refusal says so.
TEST_F(game_session_safety, another_program_at_work_on_the_game_changes_nothing) {
  addScenario("Amida", editableScript());
  GameSession amida = session();
  const std::string lockFile = amida.folders().lockFile();
  // The lock is taken directly on the lock file, past the session, and stays in this variable to
  // the end of the test. All steps below therefore run while it is held.
  const std::unique_ptr<platform::FileLock> other = platform::lockFile(lockFile, 0ms);
  ASSERT_NE(other, nullptr);
  const std::string busy =
      "Ein anderes Programm arbeitet gerade an diesem Spiel (es hält die Sperre " + lockFile +
      "). Es wurde nichts geändert. Bitte später noch einmal versuchen.";

  // A GameLock that was not obtained is still an object to hand on. It carries the problem, and
  // each step it is given to turns that into its own refusal instead of working without the lock.
  const GameLock lock = amida.lockGame();
  ASSERT_FALSE(lock.held());
  const StorePreparation preparation = amida.prepareScenarioFolder(lock);
  ASSERT_TRUE(preparation.notLocked);
  EXPECT_EQ(preparation.notLocked->code, ProblemCode::GameBusy);
  EXPECT_FALSE(fs::exists(root() / "Caesar IV/Data/CSSavePfad")) << "the store is not made";

  // No copy can be made, so the one listed script comes back as a failure with the reason. An
  // empty result would read as a complete store.
  const std::vector<CopyFailure> completion = amida.completeBackupStore(lock);
  EXPECT_EQ(completion,
            (std::vector<CopyFailure>{{"Amida.cs", Problem{ProblemCode::GameBusy, busy}}}));

  // Reading needs no lock, so the script is inspected even now. The refusal of the apply below is
  // then about the lock and not about a script that was never read.
  amida.inspect("Amida.cs", MapCheck::Header, ScriptText::Keep);
  const ApplyResult applied =
      amida.apply(lock, "Amida.cs", {.NoFire = true}, WhenUnchanged::Rewrite);
  EXPECT_EQ(applied.outcome, ApplyOutcome::Refused);
  EXPECT_EQ(applied.problem, (Problem{ProblemCode::GameBusy, busy}));
  EXPECT_EQ(read(scenario("Amida.cs")), editableScript());

  // The copy is put there by hand, since the refused steps above made none. Without it the restore
  // could be refused for want of a pristine copy, which would prove nothing about the lock.
  write(pristine("Amida.cs"), "pristine");
  const RestoreResult restored = amida.restore(lock, "Amida.cs");
  EXPECT_EQ(restored.outcome, RestoreOutcome::Refused);
  EXPECT_EQ(restored.problem, (Problem{ProblemCode::GameBusy, busy}));
  EXPECT_EQ(read(scenario("Amida.cs")), editableScript());
}

// A front end takes the lock once around a run of steps and hands it to each.
TEST_F(game_session_safety, a_run_of_steps_works_under_the_one_hold_it_was_given) {
  addScenario("Amida", editableScript());
  GameSession amida = session();
  {
    // One hold serves four steps in a row. None of them may take the lock itself, because a second
    // hold fails even within the same session, as the check of lockGame() below shows.
    const GameLock hold = amida.lockGame();
    ASSERT_TRUE(hold.held()) << hold.problem->text;
    amida.prepareScenarioFolder(hold);
    EXPECT_TRUE(amida.completeBackupStore(hold).empty());
    amida.inspect("Amida.cs", MapCheck::Header, ScriptText::Keep);
    EXPECT_EQ(amida.apply(hold, "Amida.cs", {.NoGod = true}, WhenUnchanged::Rewrite).outcome,
              ApplyOutcome::Saved);
    EXPECT_EQ(amida.restore(hold, "Amida.cs").outcome, RestoreOutcome::Restored);
    // The attempt with no patience returns null while the hold lives. After the block has ended,
    // the same call gives a lock, which shows that the steps did not let go early and that the
    // hold's end does.
    EXPECT_EQ(platform::lockFile(amida.folders().lockFile(), 0ms), nullptr) << "still held";
    EXPECT_FALSE(amida.lockGame().held()) << "a second hold waits in vain";
  }
  EXPECT_NE(platform::lockFile(amida.folders().lockFile(), 0ms), nullptr) << "let go with the hold";
}

// The session keeps what it inspected; the caller names the script. An apply
// to a script it kept none of reads the script then.
TEST_F(game_session_safety, apply_uses_what_the_session_kept_of_the_script_it_is_named) {
  addScenario("Amida", editableScript());
  addScenario("Roma", editableScript());
  GameSession window = session();
  prepare(window);
  const ScriptInspection amida = window.inspect("Amida.cs", MapCheck::Header, ScriptText::Keep);
  ASSERT_NE(amida.buffer, nullptr);
  const int lines = amida.buffer->Count();
  // This inspection comes between reading Amida and applying to it on purpose. AnalyseOnly must
  // neither hand out a buffer nor push out the text kept for Amida, or the apply below would not
  // edit the buffer checked there.
  const ScriptInspection row = window.inspect("Roma.cs", MapCheck::Header, ScriptText::AnalyseOnly);
  EXPECT_EQ(row.buffer, nullptr) << "a row's inspection keeps nothing";

  ASSERT_EQ(
      window.apply(window.lockGame(), "Amida.cs", {.NoFire = true}, WhenUnchanged::Rewrite).outcome,
      ApplyOutcome::Saved);
  // The caller's buffer and the session's kept text are one object, so the edit shows through the
  // pointer received earlier. If the session had read the file anew for this apply, the count here
  // would still be the old one.
  EXPECT_EQ(amida.buffer->Count(), lines + 16) << "the kept script is edited";
  ASSERT_EQ(
      window.apply(window.lockGame(), "Roma.cs", {.NoGod = true}, WhenUnchanged::Rewrite).outcome,
      ApplyOutcome::Saved);
  EXPECT_TRUE(
      window.inspect("Roma.cs", MapCheck::Header, ScriptText::AnalyseOnly).analysis.toggles.NoGod);
}

// The window reads a script when it is selected and writes it minutes later;
// what another program wrote in between is not overwritten.
TEST_F(game_session_safety, a_script_written_by_another_program_since_it_was_read_is_kept) {
  addScenario("Amida", editableScript());
  GameSession window = session();
  prepare(window);
  window.inspect("Amida.cs", MapCheck::Header, ScriptText::Keep);

  GameSession other = session();
  // The second session reads and saves the script while the first still has the earlier text. Had
  // the first written its text now, the NoWeather edit would be lost without a word.
  ASSERT_EQ(applyTo(other, "Amida.cs", {.NoWeather = true}).outcome, ApplyOutcome::Saved);
  const std::string otherEdit = read(scenario("Amida.cs"));

  const Problem changed{ProblemCode::ScriptChanged,
                        "Das Skript wurde inzwischen von einem anderen Programm geändert. Es "
                        "wurde nichts geändert. Bitte das Szenario erneut auswählen."};
  // The second attempt shows that a refusal leaves the session's record of the file as it was. If
  // the first one took over the file's new state, the second would pass the comparison and
  // overwrite the other program's edit with the old text.
  for (const char* attempt : {"first", "again, before the script is read again"}) {
    const ApplyResult late =
        window.apply(window.lockGame(), "Amida.cs", {.NoFire = true}, WhenUnchanged::Rewrite);
    EXPECT_EQ(late.outcome, ApplyOutcome::Refused) << attempt;
    EXPECT_EQ(late.problem, changed) << attempt;
  }
  EXPECT_EQ(read(scenario("Amida.cs")), otherEdit);
  EXPECT_EQ(read(pristine("Amida.cs")), editableScript());

  // Only a new inspection with ScriptText::Keep clears the refusal. The kept text is then the
  // other program's, and the edit builds on it.
  window.inspect("Amida.cs", MapCheck::Header, ScriptText::Keep);
  EXPECT_EQ(
      window.apply(window.lockGame(), "Amida.cs", {.NoFire = true}, WhenUnchanged::Rewrite).outcome,
      ApplyOutcome::Saved)
      << "read again, it is the other program's script that is edited";
}

// Another program may also write the script in place, keeping its size: the
// time it was written tells.
TEST_F(game_session_safety, a_script_rewritten_in_place_with_the_same_size_is_kept) {
  addScenario("Amida", editableScript());
  GameSession window = session();
  prepare(window);
  window.inspect("Amida.cs", MapCheck::Header, ScriptText::Keep);

  std::string otherEdit = editableScript();
  // Only the last byte changes, a space to a tab and anything else to a space. The content is sure
  // to differ while the size stays equal, so a comparison of sizes alone would miss it.
  otherEdit.back() = otherEdit.back() == ' ' ? '\t' : ' ';
  const fs::path file = root() / fromUtf8(scenario("Amida.cs"));
  const auto writtenBefore = fs::last_write_time(file);
  {
    // Opening with in and out together writes over the existing bytes without emptying the file
    // first. It remains the same file with the same length, unlike one that is replaced by a new
    // file of the same name.
    std::ofstream inPlace(file, std::ios::binary | std::ios::in | std::ios::out);
    inPlace << otherEdit;
  }
  // Later than the read, as the clock may not have moved on since.
  fs::last_write_time(file, writtenBefore + 1s);

  const ApplyResult late =
      window.apply(window.lockGame(), "Amida.cs", {.NoFire = true}, WhenUnchanged::Rewrite);
  EXPECT_EQ(late.outcome, ApplyOutcome::Refused);
  EXPECT_EQ(read(scenario("Amida.cs")), otherEdit);
}

// After its own save the window's text is the file's: the next change goes through.
TEST_F(game_session_safety, the_window_changes_a_script_again_after_its_own_save) {
  addScenario("Amida", editableScript());
  GameSession window = session();
  prepare(window);
  window.inspect("Amida.cs", MapCheck::Header, ScriptText::Keep);

  // This save changes the file's time and content from what the inspection saw. The session has to
  // take its own result as the new state to compare with, or the next apply would take it for
  // another program's edit and be refused.
  const ApplyResult first =
      window.apply(window.lockGame(), "Amida.cs", {.NoFire = true}, WhenUnchanged::Rewrite);
  ASSERT_EQ(first.outcome, ApplyOutcome::Saved);
  const ApplyResult second =
      window.apply(window.lockGame(), "Amida.cs", {.NoGod = true}, WhenUnchanged::Rewrite);
  EXPECT_EQ(second.outcome, ApplyOutcome::Saved);
  EXPECT_EQ(
      window.inspect("Amida.cs", MapCheck::Header, ScriptText::AnalyseOnly).analysis.toggles.NoGod,
      true);
}

TEST_F(game_session_safety, temporary_files_of_a_killed_run_go_and_a_players_files_stay) {
  addScenario("Amida", editableScript());
  // The two names share their start but not the rest. The first has the form of the session's own
  // temporary files and must go, while the second merely begins alike and must stay, so a sweep by
  // prefix alone would delete a player's file.
  const std::string leftover = ".glutwacht-a1B2c3D4e5F6.tmp";
  const std::string players = ".glutwacht-notizen.txt";
  // The files are planted anew before each of the three stages, because the stage before has
  // already swept them. Each stage must therefore do its own sweep, in the scenario folder and in
  // the store.
  const auto plant = [&] {
    write(scenario(leftover), "half a script");
    write(pristine(leftover), "half a copy");
    write(scenario(players), "meins");
  };
  const std::set<std::string> scenarios{"Amida.cs", "Amida.scn", "Amida_Color.dds", players};

  // Planting comes before the session exists, as a killed run would leave things. The sweep then
  // happens in prepare(), under its lock.
  plant();
  GameSession amida = session();
  prepare(amida);
  EXPECT_EQ(namesIn("Caesar IV/Data/Scenarios"), scenarios) << "start-up";
  EXPECT_EQ(namesIn("Caesar IV/Data/CSSavePfad"), std::set<std::string>{"Amida.cs"});

  plant();
  ASSERT_EQ(applyTo(amida, "Amida.cs", {.NoFire = true}).outcome, ApplyOutcome::Saved);
  EXPECT_EQ(namesIn("Caesar IV/Data/Scenarios"), scenarios) << "apply";
  // Beside the copy, the record of what the player chose.
  const std::set<std::string> store{"Amida.cs", "Glutwacht.json"};
  EXPECT_EQ(namesIn("Caesar IV/Data/CSSavePfad"), store);

  plant();
  ASSERT_EQ(amida.restore(amida.lockGame(), "Amida.cs").outcome, RestoreOutcome::Restored);
  EXPECT_EQ(namesIn("Caesar IV/Data/Scenarios"), scenarios) << "restore";
  EXPECT_EQ(namesIn("Caesar IV/Data/CSSavePfad"), store);
  EXPECT_EQ(read(scenario(players)), "meins");
}

#ifndef _WIN32

mode_t modeOf(const fs::path& file) {
  // lstat looks at the last part of the path itself and does not follow a link there, while links
  // in the folders before it are followed. The mask keeps the permission bits with setuid, setgid
  // and sticky, and drops the file type.
  struct stat info {};
  ::lstat(file.c_str(), &info);
  return info.st_mode & 07777;
}

// A scenario pack may carry a link; apply, restore and the start-up never
// write, copy or open up the file it names.
TEST_F(game_session_safety, a_script_that_is_a_link_out_of_the_game_is_refused) {
  addScenario("Amida", editableScript());
  // The link's target is a script that could be edited, so nothing but the link can be the reason
  // for the refusal. Its mode of 0400 would show if the start-up made the file writable through
  // the link.
  write("Elsewhere/.bashrc", editableScript());
  fs::permissions(root() / "Elsewhere/.bashrc", fs::perms::owner_read);
  fs::remove(root() / scenario("Amida.cs"));
  fs::create_symlink(root() / "Elsewhere/.bashrc", root() / scenario("Amida.cs"));

  GameSession amida = session();
  prepare(amida);
  EXPECT_EQ(modeOf(root() / "Elsewhere/.bashrc"), 0400u) << "the start-up opened it up";
  EXPECT_FALSE(fs::exists(root() / pristine("Amida.cs"))) << "copied into the store";

  const std::string refusal =
      "Das Skript Amida.cs ist eine symbolische Verknüpfung. Glutwacht "
      "ändert nur Dateien, die im Spielordner liegen; es wurde nichts "
      "geändert.";
  const ApplyResult applied = applyTo(amida, "Amida.cs", {.NoFire = true});
  EXPECT_EQ(applied.outcome, ApplyOutcome::Refused);
  EXPECT_EQ(applied.problem, (Problem{ProblemCode::OutsideGameFolder, refusal}));

  // The start-up made no copy of the linked script, so one is written by hand. The restore then
  // has something to put back and must refuse because of the link it would write through.
  write(pristine("Amida.cs"), "pristine");
  const RestoreResult restored = amida.restore(amida.lockGame(), "Amida.cs");
  EXPECT_EQ(restored.outcome, RestoreOutcome::Refused);
  EXPECT_EQ(restored.problem, (Problem{ProblemCode::OutsideGameFolder, refusal}));

  EXPECT_EQ(read("Elsewhere/.bashrc"), editableScript());
  EXPECT_EQ(modeOf(root() / "Elsewhere/.bashrc"), 0400u);
  EXPECT_TRUE(fs::is_symlink(root() / scenario("Amida.cs")));
}

TEST_F(game_session_safety, a_pristine_copy_that_is_a_link_is_not_put_back) {
  addScenario("Amida", editableScript());
  GameSession amida = session();
  // The store is completed first, so a regular copy exists and can be swapped for the link. Now
  // the script is an ordinary file and the source is the link: following it would put the text of
  // a file from elsewhere into the scenario folder.
  prepare(amida);
  write("Elsewhere/secret.txt", "geheim");
  fs::remove(root() / pristine("Amida.cs"));
  fs::create_symlink(root() / "Elsewhere/secret.txt", root() / pristine("Amida.cs"));

  const RestoreResult restored = amida.restore(amida.lockGame(), "Amida.cs");
  EXPECT_EQ(restored.outcome, RestoreOutcome::Refused);
  EXPECT_EQ(restored.problem->code, ProblemCode::OutsideGameFolder);
  EXPECT_EQ(restored.problem->text,
            "Das Original von Amida.cs im Sicherungsordner ist eine symbolische Verknüpfung. "
            "Glutwacht ändert nur Dateien, die im Spielordner liegen; es wurde nichts geändert.");
  EXPECT_EQ(read(scenario("Amida.cs")), editableScript());
}

TEST_F(game_session_safety, a_scenario_folder_that_leads_out_of_the_game_is_named) {
  // The scenario is complete at its real place, with map file and picture. Each file in it is an
  // ordinary one, so a check of the script alone would find no link; the folder on the way has to
  // be resolved too.
  write("Elsewhere/Scenarios/Amida.cs", editableScript());
  write("Elsewhere/Scenarios/Amida.scn", "C4SCN");
  write("Elsewhere/Scenarios/Amida_Color.dds", ddsFile(8, 8));
  fs::remove(root() / "Caesar IV/Data/Scenarios");
  fs::create_symlink(root() / "Elsewhere/Scenarios", root() / "Caesar IV/Data/Scenarios");

  // The link is in place before the session is made, and prepare() is left out. The apply must
  // find the way out of the game by itself.
  GameSession amida = session();
  const ApplyResult applied = applyTo(amida, "Amida.cs", {.NoFire = true});
  EXPECT_EQ(applied.outcome, ApplyOutcome::Refused);
  EXPECT_EQ(applied.problem->code, ProblemCode::OutsideGameFolder);
  EXPECT_EQ(applied.problem->text,
            "Der Szenarioordner liegt in Wahrheit unter " +
                fs::canonical(root() / "Elsewhere/Scenarios").string() +
                ", außerhalb des Spielordners " + amida.folders().game() +
                ". Glutwacht ändert nur Dateien, die im Spielordner liegen; es wurde nichts "
                "geändert.");
  EXPECT_EQ(read("Elsewhere/Scenarios/Amida.cs"), editableScript());
}

// A folder of the game that is a link to another place: the refusal comes before the
// lock file is made there, before a script's attributes change, before the sweep.
TEST_F(game_session_safety, a_game_folder_linked_elsewhere_is_left_untouched_lock_included) {
  struct Linked {
    const char* folder;  // below the game, linked to the same name below Elsewhere
    const char* said;
  };
  constexpr std::array cases{
      Linked{.folder = "Data", .said = "Der Ordner Data liegt in Wahrheit unter "},
      Linked{.folder = "Data/Scenarios", .said = "Der Szenarioordner liegt in Wahrheit unter "},
      Linked{.folder = "Data/CSSavePfad", .said = "Der Sicherungsordner liegt in Wahrheit unter "},
  };
  const std::string leftover = ".glutwacht-a1B2c3D4e5F6.tmp";
  for (const Linked& c : cases) {
    // Both trees are cleared for each case. Otherwise the link of one case would still stand where
    // the next one builds its game.
    fs::remove_all(root() / "Caesar IV");
    fs::remove_all(root() / "Elsewhere");
    addScenario("Amida", editableScript());
    write(pristine("Amida.cs"), editableScript());
    write(scenario(leftover), "half a script");
    write(pristine(leftover), "half a copy");
    ::chmod((root() / scenario("Amida.cs")).c_str(), 0444);
    const fs::path inGame = root() / "Caesar IV" / c.folder;
    const fs::path elsewhere = root() / "Elsewhere" / c.folder;
    // rename does not make the folders above its target. For Data/Scenarios this makes
    // Elsewhere/Data first, and for Data just Elsewhere.
    fs::create_directories(elsewhere.parent_path());
    // The real folder moves out and a link takes its name, so each path inside the game still
    // leads to the same files. Only resolving the path tells that they now lie outside.
    fs::rename(inGame, elsewhere);
    fs::create_symlink(elsewhere, inGame);

    GameSession amida = session();
    const GameLock lock = amida.lockGame();
    EXPECT_FALSE(lock.held()) << c.folder;
    ASSERT_TRUE(lock.problem) << c.folder;
    EXPECT_EQ(lock.problem->code, ProblemCode::OutsideGameFolder);
    EXPECT_TRUE(lock.problem->text.starts_with(c.said)) << lock.problem->text;
    EXPECT_NE(lock.problem->text.find("außerhalb des Spielordners"), std::string::npos);
    // The results of these two calls are not looked at. What counts is the state on disk checked
    // below: a sweep would have removed the leftovers, and a start-up that went ahead could have
    // changed the script's mode.
    amida.prepareScenarioFolder(lock);
    amida.completeBackupStore(lock);
    EXPECT_EQ(amida.apply(lock, "Amida.cs", {.NoFire = true}, WhenUnchanged::Rewrite).outcome,
              ApplyOutcome::Refused);
    EXPECT_EQ(amida.restore(amida.lockGame(), "Amida.cs").outcome, RestoreOutcome::Refused);

    // Where the lock file would appear depends on the case. With Data linked, both paths name one
    // place outside; with only a folder below Data linked, the lock would lie inside the game, and
    // even then it must not be made.
    EXPECT_FALSE(exists("Caesar IV/Data/Glutwacht.lock")) << c.folder;
    EXPECT_FALSE(exists("Elsewhere/Data/Glutwacht.lock")) << c.folder;
    // Where the script's folder is reached through a link, the mode read here is still that of the
    // real file, as only a link in the last part of a path is left unfollowed. 0444 means that
    // nobody has made it writable.
    EXPECT_EQ(modeOf(root() / scenario("Amida.cs")), 0444u) << c.folder;
    EXPECT_TRUE(exists(scenario(leftover))) << c.folder;
    EXPECT_TRUE(exists(pristine(leftover))) << c.folder;
    EXPECT_EQ(read(scenario("Amida.cs")), editableScript()) << c.folder;
  }
}

// A store filled by a crashed program, or on a full disk, may hold a copy of no bytes.
TEST_F(game_session_safety, an_empty_pristine_copy_is_not_put_back) {
  addScenario("Amida", editableScript());
  GameSession amida = session();
  prepare(amida);
  // The script is edited first so that it differs from its original. Had the empty copy been
  // written back, or anything else, the comparison with the edited text at the end would show it.
  ASSERT_EQ(applyTo(amida, "Amida.cs", {.NoFire = true}).outcome, ApplyOutcome::Saved);
  const std::string edited = read(scenario("Amida.cs"));
  write(pristine("Amida.cs"), "");

  const RestoreResult restored = amida.restore(amida.lockGame(), "Amida.cs");
  EXPECT_EQ(restored.outcome, RestoreOutcome::Refused);
  ASSERT_TRUE(restored.problem);
  EXPECT_EQ(restored.problem->text,
            "Das Original von Amida.cs im Sicherungsordner ist leer (0 Bytes) und wird nicht "
            "zurückgeschrieben. Das Skript ist unverändert.");
  EXPECT_EQ(read(scenario("Amida.cs")), edited);
}

TEST_F(game_session_safety, a_private_script_keeps_a_private_pristine_copy) {
  addScenario("Amida", editableScript());
  // Only the owner may read and write the script before the store is filled. The copy has to end
  // up with the same 0600, or the text would become readable to others by way of the store.
  fs::permissions(root() / scenario("Amida.cs"), fs::perms::owner_read | fs::perms::owner_write);
  GameSession amida = session();
  prepare(amida);
  EXPECT_EQ(modeOf(root() / pristine("Amida.cs")), 0600u);
}

// Runs `check` in a child process that an alarm ends after five seconds, so
// that a step that waits on a pipe fails the test instead of hanging the run.
template <typename Check>
void expectReturnsWithoutWaiting(Check check) {
  // The alarm's signal ends a waiting child, and an end by signal is not an exit with code 0, so
  // the expectation fails. std::_Exit leaves without running exit handlers or the fixture's
  // teardown in the child, which shares its sandbox on disk with the parent.
  EXPECT_EXIT(
      {
        ::alarm(5);
        std::_Exit(check() ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST_F(game_session_safety, pipes_named_like_game_files_are_never_waited_on) {
  addScenario("Amida", editableScript());
  addScenario("Roma", editableScript());
  // The scenario already has a picture of this name, and mkfifo fails on a name that is taken. The
  // picture goes first.
  fs::remove(root() / scenario("Roma_Color.dds"));
  ASSERT_EQ(::mkfifo(path(scenario("Zama.cs")).c_str(), 0644), 0);
  ASSERT_EQ(::mkfifo(path(scenario("Roma_Color.dds")).c_str(), 0644), 0);
  // The store is made by hand because the pipe has to be in it before the start-up runs, and
  // mkfifo makes no folders.
  fs::create_directories(root() / "Caesar IV/Data/CSSavePfad");
  ASSERT_EQ(::mkfifo(path(pristine("Amida.cs")).c_str(), 0644), 0);

  expectReturnsWithoutWaiting([&] {
    // Each step here meets a pipe: listing finds Zama.cs, filling the store finds Amida's copy,
    // and inspecting Roma finds its picture. Opening a pipe for reading in the ordinary way waits
    // until someone opens it for writing, which nobody does.
    GameSession game = session();
    prepare(game);
    const ScriptInspection roma = game.inspect("Roma.cs", MapCheck::Decode, ScriptText::Keep);
    const ApplyResult amida = applyTo(game, "Amida.cs", {.NoFire = true});
    // All conditions go into one bool, as the exit code is what the child can tell its parent.
    // Zama.cs is missing from the list, Roma's picture counts as not found, and the pipe in the
    // store does not count as a copy, so Amida's edit is refused and the script stays as it was.
    return game.scripts() == std::vector<std::string>{"Amida.cs", "Roma.cs"} &&
           !roma.mapPictureFound && amida.outcome == ApplyOutcome::Refused &&
           amida.problem->code == ProblemCode::NoPristineCopy &&
           read(scenario("Amida.cs")) == editableScript();
  });
}

#endif

}  // namespace
}  // namespace glutwacht::testing
