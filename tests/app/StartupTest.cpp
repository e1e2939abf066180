// The start-up: finding the game, preparing the folders, the manual, the first selection.
#include <gtest/gtest.h>

#include <new>
#include <string>

#include "GameFolderFixture.h"
#include "platform/FileSystem.h"

namespace glutwacht::testing {
namespace {

class startup : public GameFolderTest {};

TEST_F(startup, without_a_registry_entry_shows_the_message_and_ends) {
  installLocation.clear();
  EXPECT_EQ(startModel(), StartupResult::ExitProgram);
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(dialogs.shown[0].kind, MessageKind::Error);
  EXPECT_EQ(dialogs.shown[0].caption, "Fehler");
  EXPECT_EQ(dialogs.shown[0].text,
            "Es konnte kein gültiger Registryeintrag des Spiels \r\n\n<Caesar IV> gefunden "
            "werden!\r\n\r\n");
  EXPECT_FALSE(exists("Caesar IV/Data/CSSavePfad"));
}

// A player whose install no search finds points to it once; a folder without
// the scenario folder is refused and the choice offered again.
TEST_F(startup, after_the_message_the_player_may_choose_the_game_folder) {
  installLocation.clear();
  write("Anderswo/Caesar IV/Data/Scenarios/Amida.cs", editableScript());
  write("Anderswo/Caesar IV/Data/Scenarios/Amida.scn", "C4SCN");
  write("Anderswo/Caesar IV/Data/Scenarios/Amida_Color.dds", ddsFile(8, 8));
  dialogs.folders = {path("Leer"), path("Anderswo/Caesar IV")};

  EXPECT_EQ(startModel(), StartupResult::Completed);
  EXPECT_EQ(dialogs.folderChoices, 2);
  ASSERT_EQ(dialogs.shown.size(), 2u);
  EXPECT_NE(dialogs.shown[0].text.find("Registryeintrag"), std::string::npos);
  EXPECT_EQ(dialogs.shown[1].kind, MessageKind::Error);
  EXPECT_NE(dialogs.shown[1].text.find(path("Leer")), std::string::npos) << dialogs.shown[1].text;
  EXPECT_EQ(state().GameFolder, path("Anderswo/Caesar IV") + platform::kPathSeparator);
  EXPECT_EQ(state().CSFiles.Items, std::vector<std::string>{"Amida.cs"});
  EXPECT_EQ(remembered, std::vector<std::string>{path("Anderswo/Caesar IV")});
}

TEST_F(startup, cancelling_the_folder_choice_ends_the_program) {
  std::filesystem::remove_all(root() / "Caesar IV" / "Data" / "Scenarios");
  dialogs.folders = {path("Leer"), std::nullopt};
  EXPECT_EQ(startModel(), StartupResult::ExitProgram);
  EXPECT_EQ(dialogs.folderChoices, 2);
  EXPECT_TRUE(remembered.empty());
  EXPECT_TRUE(state().closeRequested);
}

TEST_F(startup, without_a_scenario_folder_shows_the_message_and_ends) {
  std::filesystem::remove_all(root() / "Caesar IV" / "Data" / "Scenarios");
  std::filesystem::create_directories(root() / "Caesar IV" / "Data" / "CSSavePfad");
  EXPECT_EQ(startModel(), StartupResult::ExitProgram);
  EXPECT_EQ(dialogs.texts(),
            std::vector<std::string>{"Es konnten kein Scenarioverzeichnis gefunden werden!\r\n"});
}

TEST_F(startup, appends_a_separator_to_the_game_folder_only_when_missing) {
  for (const std::string& location :
       {path("Caesar IV"), path("Caesar IV") + platform::kPathSeparator}) {
    installLocation = location;
    startModel();
    EXPECT_EQ(state().GameFolder, path("Caesar IV") + platform::kPathSeparator);
    EXPECT_EQ(state().ScenarioFolder, state().GameFolder + "Data" + platform::kPathSeparator +
                                          "Scenarios" + platform::kPathSeparator);
    EXPECT_EQ(state().BackupFolder, state().GameFolder + "Data" + platform::kPathSeparator +
                                        "CSSavePfad" + platform::kPathSeparator);
  }
}

TEST_F(startup, first_start_fills_the_store_with_every_script_and_selects_the_first) {
  addScenario("Roma", editableScript());
  addScenario("Amida", editableScript());
  write(scenarioFile("Capua.cs"), "tutorial");
  write(scenarioFile("Tools.cs"), "helper");

  EXPECT_EQ(startModel(), StartupResult::Completed);
  EXPECT_EQ(state().CSFiles.Items, (std::vector<std::string>{"Amida.cs", "Roma.cs"}));
  for (const char* name : {"Amida.cs", "Roma.cs", "Capua.cs", "Tools.cs"}) {
    EXPECT_TRUE(exists(std::string("Caesar IV/Data/CSSavePfad/") + name)) << name;
  }
  EXPECT_EQ(state().CSFiles.ItemIndex, 0);
  EXPECT_EQ(state().Info.Caption, "Amida");
  EXPECT_EQ(state().SCNStatus.Caption, "Original Szenario");
  EXPECT_EQ(state().ChangeInfo.Caption, "  editierbar");
  EXPECT_TRUE(state().Einstellen.Enabled);
  EXPECT_TRUE(state().Original.Enabled);
  EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(startup, later_starts_only_complete_the_store) {
  addScenario("Amida", editableScript());
  write(scenarioFile("Capua.cs"), "tutorial");
  std::filesystem::create_directories(root() / "Caesar IV" / "Data" / "CSSavePfad");
  startModel();
  EXPECT_TRUE(exists("Caesar IV/Data/CSSavePfad/Amida.cs"));
  EXPECT_FALSE(exists("Caesar IV/Data/CSSavePfad/Capua.cs"));
}

TEST_F(startup, an_empty_scenario_folder_selects_nothing) {
  EXPECT_EQ(startModel(), StartupResult::Completed);
  EXPECT_TRUE(state().CSFiles.Items.empty());
  EXPECT_EQ(state().CSFiles.ItemIndex, -1);
  EXPECT_EQ(state().Info.Caption, "Keine Datei ausgewählt");
  EXPECT_EQ(state().ChangeInfo.Caption, "");
  EXPECT_EQ(state().SCNStatus.Caption, "SCNStatus");
  EXPECT_EQ(state().ScriptLineBuffer->Count(), 0);
}

TEST_F(startup, writes_the_manual_once_and_never_over_an_existing_one) {
  startModel();
  EXPECT_EQ(read("Dokumente/Glutwacht.pdf"), manual);
  write("Dokumente/Glutwacht.pdf", "the player's own file");
  startModel();
  EXPECT_EQ(read("Dokumente/Glutwacht.pdf"), "the player's own file");
}

TEST_F(startup, memory_that_runs_out_ends_the_sequence_with_the_error_box) {
  ProgramEnvironment environment;
  environment.readInstallLocation = []() -> std::string { throw std::bad_alloc(); };
  environment.rememberGameFolder = [](const std::string&) {};
  environment.documentsFolder = [this] { return documents; };
  MainModel model(dialogs, environment);

  EXPECT_EQ(model.FormCreate(), StartupResult::EndedByError);
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(dialogs.shown[0].kind, MessageKind::HandlerError);
  EXPECT_EQ(dialogs.shown[0].text, "Zu wenig Arbeitsspeicher.");
}

TEST_F(startup, a_manual_that_cannot_be_written_ends_the_sequence_with_the_error_box) {
  addScenario("Amida", editableScript());
  std::filesystem::create_directories(root() / "Caesar IV" / "Data" / "CSSavePfad");
  documents = path("missing folder");

  EXPECT_EQ(startModel(), StartupResult::EndedByError);
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(dialogs.shown[0].kind, MessageKind::HandlerError);
  EXPECT_EQ(dialogs.shown[0].caption, "Glutwacht 2.3");
  const std::string manualPath = documents + platform::kPathSeparator + "Glutwacht.pdf";
  EXPECT_EQ(
      dialogs.shown[0].text.rfind("Datei \"" + manualPath + "\" kann nicht erstellt werden. ", 0),
      0u)
      << dialogs.shown[0].text;
  // The store is not completed and nothing is selected; the design-time captions stay.
  EXPECT_FALSE(exists("Caesar IV/Data/CSSavePfad/Amida.cs"));
  EXPECT_EQ(state().CSFiles.ItemIndex, -1);
  EXPECT_EQ(state().Info.Caption, "Info");
  EXPECT_EQ(state().ChangeInfo.Caption, " - * - ");
}

TEST_F(startup, resets_the_attributes_before_the_pristine_copies_are_taken) {
  addScenario("Amida", editableScript());
  std::filesystem::permissions(root() / "Caesar IV/Data/Scenarios/Amida.cs",
                               std::filesystem::perms::owner_read);
  startModel();
  const auto writable = std::filesystem::perms::owner_write;
  EXPECT_NE(std::filesystem::status(root() / "Caesar IV/Data/Scenarios/Amida.cs").permissions() &
                writable,
            std::filesystem::perms::none);
  EXPECT_NE(std::filesystem::status(root() / "Caesar IV/Data/CSSavePfad/Amida.cs").permissions() &
                writable,
            std::filesystem::perms::none);
}

}  // namespace
}  // namespace glutwacht::testing
