// The game session: inspections in the window's order, apply and restore with their reasons.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "service/GameSession.h"
#include "service/ScenarioSandbox.h"
#include "support/GameFiles.h"
#include "support/SystemReasons.h"

namespace glutwacht::testing {
namespace {

namespace fs = std::filesystem;

class game_session : public ScenarioSandbox {
 protected:
  // The session as the window's start-up leaves it: folders prepared, store complete.
  GameSession started() {
    GameSession session(GameFolders(path("Caesar IV")));
    const GameLock lock = session.lockGame();
    session.prepareScenarioFolder(lock);
    session.completeBackupStore(lock);
    return session;
  }

  // As the window does: the script inspected when it is selected, then applied.
  static ApplyResult applyTo(GameSession& session, std::string_view script,
                             const EventToggles& toggles,
                             WhenUnchanged whenUnchanged = WhenUnchanged::Rewrite) {
    // Inspecting anew before each apply makes the file's present state the one the session
    // compares with. A test may therefore write to the script by hand between two calls without
    // being refused for a change by another program.
    session.inspect(script, MapCheck::Header, ScriptText::Keep);
    return session.apply(session.lockGame(), script, toggles, whenUnchanged);
  }
};

// Keeps the order and repeats of the problems and drops their texts, so that a test can compare
// the sequence of codes in one go.
std::vector<ProblemCode> codes(const std::vector<Problem>& problems) {
  std::vector<ProblemCode> result;
  for (const Problem& problem : problems) result.push_back(problem.code);
  return result;
}

TEST_F(game_session, inspection_reports_problems_in_the_order_the_window_shows_them) {
  // Roma is faulty in three ways at once: it has no .scn file, its picture is not one the game
  // accepts, and its script is not one of the game's. None of the three may hide the others.
  write(scenario("Roma.cs"), "kein Skript des Spiels");
  write(scenario("Roma_Color.dds"), ddsFile(4, 4, kGreen565, "DXT5"));
  GameSession session = started();

  // Both depths of the map check must report the same problems in the same order. They differ in
  // the preview, which comes with Decode alone, and comes even though the picture is reported as
  // faulty.
  for (const MapCheck check : {MapCheck::Header, MapCheck::Decode}) {
    const ScriptInspection roma = session.inspect("Roma.cs", check, ScriptText::Keep);
    EXPECT_EQ(codes(roma.problems),
              (std::vector{ProblemCode::ScenarioFileMissing, ProblemCode::MapPictureFaulty,
                           ProblemCode::NotEditable}));
    EXPECT_EQ(roma.problems[0].text,
              "Es konnte keine Szenariodatei (Roma.scn) gefunden werden. Ohne diese Datei ist das "
              "Szeanrio nicht lauffähig!");
    EXPECT_NE(roma.problems[1].text.find(session.folders().mapPicture("Roma.cs")),
              std::string::npos);
    EXPECT_TRUE(roma.scriptRead);
    EXPECT_TRUE(roma.pristineCopyFound);
    EXPECT_FALSE(roma.applicable());
    EXPECT_EQ(roma.preview != nullptr, check == MapCheck::Decode);
  }
}

TEST_F(game_session, an_unreadable_map_ends_the_inspection_before_the_script) {
  addScenario("Amida", editableScript());
  // The picture is cut off after 140 bytes, so reading it breaks off. A merely faulty picture, as
  // in the test above, still lets the script be read; an unreadable one ends the inspection with a
  // single problem.
  write(scenario("Amida_Color.dds"), ddsFile(8, 8).substr(0, 140));
  const ScriptInspection amida =
      started().inspect("Amida.cs", MapCheck::Header, ScriptText::AnalyseOnly);
  EXPECT_EQ(codes(amida.problems), std::vector{ProblemCode::MapPictureUnreadable});
  EXPECT_EQ(amida.problems[0].text, "Stream-Lesefehler");
  EXPECT_FALSE(amida.scriptRead);
  EXPECT_FALSE(amida.applicable());
}

// A store that cannot hold the script's copy must not let the edit through:
// the original would be gone for good.
TEST_F(game_session, refuses_an_edit_while_the_script_has_no_pristine_copy) {
  struct Case {
    std::string_view fault;
    void (*breakStore)(const fs::path& store);
  };
  // The two faults block the copy at different levels: in the first there is no folder to hold any
  // copy, in the second the store is fine but a folder takes the name the copy needs.
  const Case cases[] = {
      {"store is a file",
       [](const fs::path& store) {
         fs::remove_all(store);
         std::ofstream(store) << "kein Ordner";
       }},
      {"folder of the script's name in the store",
       [](const fs::path& store) {
         fs::remove(store / "Amida.cs");
         fs::create_directories(store / "Amida.cs");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fault);
    addScenario("Amida", editableScript());
    GameSession session = started();
    // The store is broken only after the start-up has filled it. The apply must therefore look at
    // the store as it is now and not rely on the copy made earlier.
    c.breakStore(root() / "Caesar IV/Data/CSSavePfad");

    const ApplyResult result = applyTo(session, "Amida.cs", {.NoFire = true});
    EXPECT_EQ(result.outcome, ApplyOutcome::Refused);
    ASSERT_TRUE(result.problem);
    EXPECT_EQ(result.problem->code, ProblemCode::NoPristineCopy);
    EXPECT_NE(result.problem->text.find("Amida.cs"), std::string::npos) << result.problem->text;
    EXPECT_EQ(read(scenario("Amida.cs")), editableScript());
    // What stands at the store's name may be a file or a folder, and remove_all takes away either.
    // The next case then starts with a store made afresh.
    fs::remove_all(root() / "Caesar IV/Data/CSSavePfad");
  }
}

TEST_F(game_session, takes_the_missing_pristine_copy_before_the_edit) {
  addScenario("Amida", editableScript());
  // started() is avoided here because it would fill the store. The apply has to make the folder
  // and the copy itself, and before it writes: the copy must hold the text from before the edit.
  GameSession session(GameFolders(path("Caesar IV")));
  session.listScripts();  // no store yet
  EXPECT_EQ(applyTo(session, "Amida.cs", {.NoGod = true}).outcome, ApplyOutcome::Saved);
  EXPECT_EQ(read(pristine("Amida.cs")), editableScript());
}

TEST_F(game_session, apply_with_the_settings_a_script_has_leaves_the_file_alone) {
  addScenario("Amida", editableScript());
  GameSession session = started();
  ASSERT_EQ(applyTo(session, "Amida.cs", {.NoFire = true}).outcome, ApplyOutcome::Saved);
  // Line breaks of LF alone would become CR LF if the file were written again.
  std::string edited = read(scenario("Amida.cs"));
  // Erasing one character at the match removes the CR and leaves the LF in its place, so the
  // search goes on from there: "a\r\nb" becomes "a\nb". The file then differs in its bytes from
  // what a save would write, while its settings are the same.
  for (std::size_t at = edited.find("\r\n"); at != std::string::npos;
       at = edited.find("\r\n", at)) {
    edited.erase(at, 1);
  }
  write(scenario("Amida.cs"), edited);

  const ApplyResult same = applyTo(session, "Amida.cs", {.NoFire = true}, WhenUnchanged::Skip);
  EXPECT_EQ(same.outcome, ApplyOutcome::Unchanged);
  EXPECT_EQ(same.after.toggles, (EventToggles{.NoFire = true}));
  EXPECT_EQ(read(scenario("Amida.cs")), edited);

  // The toggles given are the complete new setting and are not added to the old one. NoFire was on
  // and is not named here, so afterwards only NoPain is on.
  const ApplyResult other = applyTo(session, "Amida.cs", {.NoPain = true}, WhenUnchanged::Skip);
  EXPECT_EQ(other.outcome, ApplyOutcome::Saved);
  EXPECT_EQ(other.after.editState, EditState::Edited);
  EXPECT_EQ(other.after.toggles, (EventToggles{.NoPain = true}));
}

// The tool declaration goes in above the Run line. Where that line stands
// between OnTick's signature and a brace ten lines below it, the brace would
// fall out of its window, and the edited script would read as not editable.
TEST_F(game_session, refuses_a_first_edit_the_next_analysis_could_not_read_back) {
  const std::string script =
      "public void OnTick(IGameQueryInterface game)\r\n"
      "// 1\r\n// 2\r\n// 3\r\n"
      "public void Run(object gameInterface)\r\n"
      "// 5\r\n// 6\r\n// 7\r\n// 8\r\n// 9\r\n"
      "{\r\n}\r\n"
      "public void OnBeginScenario(IGameQueryInterface game)\r\n{\r\n}\r\n"
      "public void OnScenarioLoad(IGameQueryInterface game)\r\n{\r\n}\r\n";
  addScenario("Amida", "// Kopfzeile\r\n" + script);
  GameSession session = started();
  // The script as it stands passes the analysis, so this alone would let the edit through. The
  // refusal below has to come from looking at the edited text before it is written.
  ASSERT_EQ(
      session.inspect("Amida.cs", MapCheck::Header, ScriptText::AnalyseOnly).analysis.editState,
      EditState::Editable);

  const ApplyResult result = applyTo(session, "Amida.cs", {.NoFire = true});
  EXPECT_EQ(result.outcome, ApplyOutcome::Refused);
  EXPECT_EQ(result.problem->code, ProblemCode::NotEditable);
  EXPECT_EQ(read(scenario("Amida.cs")), "// Kopfzeile\r\n" + script);
}

TEST_F(game_session, a_failed_save_says_why_and_keeps_the_script) {
  addScenario("Amida", editableScript());
  GameSession session = started();
  // Write permission is taken away after the start-up, when the store already holds the copy.
  // Saving is then the one step that can go wrong, and the outcome is Failed and not Refused.
  fs::permissions(root() / scenario("Amida.cs"), fs::perms::owner_read);
  const ApplyResult result = applyTo(session, "Amida.cs", {.NoFire = true});
  EXPECT_EQ(result.outcome, ApplyOutcome::Failed);
  EXPECT_EQ(result.problem->code, ProblemCode::SaveFailed);
  EXPECT_EQ(result.problem->text, "Datei \"" + session.folders().script("Amida.cs") +
                                      "\" kann nicht erstellt werden. " + accessDeniedReason());
  fs::permissions(root() / scenario("Amida.cs"), fs::perms::owner_all);
  EXPECT_EQ(read(scenario("Amida.cs")), editableScript());
}

TEST_F(game_session, restore_says_why_it_failed) {
  addScenario("Amida", editableScript());
  GameSession session = started();
  // The script is edited first, so that it differs from its copy. A failed restore and a refused
  // one can then both be checked against the edited text at the end.
  ASSERT_EQ(applyTo(session, "Amida.cs", {.NoFire = true}).outcome, ApplyOutcome::Saved);
  const std::string edited = read(scenario("Amida.cs"));

  fs::permissions(root() / scenario("Amida.cs"), fs::perms::owner_read);
  const RestoreResult locked = session.restore(session.lockGame(), "Amida.cs");
  EXPECT_EQ(locked.outcome, RestoreOutcome::Failed);
  EXPECT_EQ(locked.problem->text, "Die Originaldatei konnte nicht wieder hergestellt werden: " +
                                      accessDeniedReason() + ". Das Skript ist unverändert.");
  // The permission is given back before the copy is removed. The second restore then has one
  // obstacle only, the missing copy, and is refused before it tries to write.
  fs::permissions(root() / scenario("Amida.cs"), fs::perms::owner_all);

  fs::remove(root() / pristine("Amida.cs"));
  const RestoreResult gone = session.restore(session.lockGame(), "Amida.cs");
  EXPECT_EQ(gone.outcome, RestoreOutcome::Refused);
  EXPECT_EQ(gone.problem->code, ProblemCode::NoPristineCopy);
  EXPECT_EQ(read(scenario("Amida.cs")), edited);
}

TEST_F(game_session, store_preparation_reports_what_it_could_not_do) {
  addScenario("Amida", editableScript());
  write("Caesar IV/Data/CSSavePfad", "a file where the store belongs");
  GameSession session(GameFolders(path("Caesar IV")));
  const GameLock lock = session.lockGame();
  // The lock is obtained, as Data itself is in order, and the preparation goes on past the store
  // it cannot make. The scripts are listed all the same, and completing the store then reports one
  // failure for the one script.
  const StorePreparation preparation = session.prepareScenarioFolder(lock);
  EXPECT_TRUE(preparation.storeNotCreated);
  EXPECT_EQ(session.scripts(), std::vector<std::string>{"Amida.cs"});
  EXPECT_EQ(session.completeBackupStore(lock).size(), 1u);
}

}  // namespace
}  // namespace glutwacht::testing
