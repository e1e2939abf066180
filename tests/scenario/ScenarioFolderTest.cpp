// The folder routines: listing, attribute reset, the backup store and the restore copy.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/FileSystem.h"
#include "scenario/ScenarioFolder.h"
#include "support/Sandbox.h"
#include "support/SystemReasons.h"

namespace glutwacht {
namespace {

namespace fs = std::filesystem;
using Names = std::vector<std::string>;

#ifdef _WIN32
// Windows has only the read-only attribute, which reads as "read for everyone".
constexpr fs::perms kReadOnly =
    fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
#else
constexpr fs::perms kReadOnly = fs::perms::owner_read | fs::perms::group_read;
#endif
constexpr fs::perms kReadOnlyFolder = kReadOnly | fs::perms::owner_exec | fs::perms::group_exec;

// A game folder in miniature: the scenario folder and the backup store beside it.
class scenario_folder : public testing::Sandbox {
 protected:
  std::string scenarios() const { return folder() + "Scenarios" + platform::kPathSeparator; }
  std::string store() const { return folder() + "CSSavePfad" + platform::kPathSeparator; }

  void script(std::string_view name, std::string_view content) const {
    write("Scenarios/" + std::string(name), content);
  }
  void pristine(std::string_view name, std::string_view content) const {
    write("CSSavePfad/" + std::string(name), content);
  }
  std::string scriptText(std::string_view name) const {
    return read("Scenarios/" + std::string(name));
  }
  std::string pristineText(std::string_view name) const {
    return read("CSSavePfad/" + std::string(name));
  }
  void makeFolder(std::string_view relative) const { fs::create_directories(root() / relative); }

  void setPermissions(std::string_view relative, fs::perms perms) const {
    fs::permissions(root() / relative, perms);
  }
  fs::perms permissionsOf(std::string_view relative) const {
    return fs::status(root() / relative).permissions() & fs::perms::all;
  }
  bool ownerWritable(std::string_view relative) const {
    return (permissionsOf(relative) & fs::perms::owner_write) != fs::perms::none;
  }

  Names namesIn(std::string_view relative) const {
    Names names;
    for (const auto& entry : fs::directory_iterator(root() / relative)) {
      names.push_back(testing::utf8(entry.path().filename()));
    }
    std::sort(names.begin(), names.end());
    return names;
  }
};

// ---------------------------------------------------------------- listing

struct ListCase {
  std::string_view name;
  bool listed;
};

// Each name alone in its own folder, so that names differing only in case do
// not meet on a file system that ignores case.
constexpr std::array<ListCase, 17> kListCases{{
    {.name = "Amida.cs", .listed = true},
    {.name = "Arretium.cs", .listed = false},
    {.name = "Brundisium.cs", .listed = false},
    {.name = "Capua.cs", .listed = false},
    {.name = "Verona.cs", .listed = false},
    {.name = "Genoa.cs", .listed = false},
    {.name = "Tools.cs", .listed = false},
    {.name = "AssemblyInfo.cs", .listed = false},
    {.name = "capua.cs", .listed = true},       // case counts
    {.name = "CAPUA.CS", .listed = true},       // case counts
    {.name = "Capua.CS", .listed = true},       // only the extension in capitals
    {.name = "tools.cs", .listed = true},       // case counts
    {.name = " Capua.cs", .listed = true},      // no trimming
    {.name = "Capua.cs.cs", .listed = true},    // longer than the excluded name
    {.name = ".Hidden.cs", .listed = true},     // hidden scripts are scripts too
    {.name = "Capua.cs.bak", .listed = false},  // not a script
    {.name = "Capua.scn", .listed = false},     // not a script
}};

TEST_F(scenario_folder, lists_every_script_but_the_excluded_names_compared_exactly) {
  for (std::size_t i = 0; i < kListCases.size(); ++i) {
    const ListCase& row = kListCases[i];
    const std::string relative = "case" + std::to_string(i) + "/" + std::string(row.name);
    write(relative, "script");
    const Names expected = row.listed ? Names{std::string(row.name)} : Names{};
    EXPECT_EQ(ListScenarioScripts(folder() + "case" + std::to_string(i) + platform::kPathSeparator),
              expected)
        << '"' << row.name << '"';
  }
}

#ifndef _WIN32
// Windows hands back the file system's order; here the platform sorts as NTFS
// would, and the list must keep that order rather than impose its own.
TEST_F(scenario_folder, keeps_the_order_of_the_enumeration) {
  for (const char* name : {"corduba.cs", "Tools.cs", "Amida.cs", "Djedu.cs", "burdigala.cs"}) {
    script(name, "");
  }
  EXPECT_EQ(ListScenarioScripts(scenarios()),
            (Names{"Amida.cs", "burdigala.cs", "corduba.cs", "Djedu.cs"}));
}
#endif

TEST_F(scenario_folder, missing_or_script_less_folder_gives_nothing_to_list_reset_or_copy) {
  makeFolder("Empty");
  write("NoScripts/Amida.scn", "");
  write("NoScripts/Amida_Color.dds", "");
  write("NoScripts/Readme.txt", "");
  makeFolder("Store");
  const std::string storeFolder = folder() + "Store" + platform::kPathSeparator;
  for (const char* name : {"Missing", "Empty", "NoScripts"}) {
    const std::string source = folder() + name + platform::kPathSeparator;
    EXPECT_TRUE(ListScenarioScripts(source).empty()) << name;
    ResetScriptAttributes(source);
    CopyAllScripts(source, storeFolder);
    EXPECT_TRUE(namesIn("Store").empty()) << name;
  }
}

// A directory called like a script is none of the routines' business.
TEST_F(scenario_folder, directory_named_like_a_script_is_neither_listed_reset_nor_copied) {
  script("Amida.cs", "amida");
  makeFolder("Scenarios/Folder.cs");
  setPermissions("Scenarios/Folder.cs", kReadOnlyFolder);
  makeFolder("CSSavePfad");

  EXPECT_EQ(ListScenarioScripts(scenarios()), Names{"Amida.cs"});
  ResetScriptAttributes(scenarios());
#ifndef _WIN32
  // Windows keeps no read-only bit on folders; its own test covers the attributes.
  EXPECT_EQ(permissionsOf("Scenarios/Folder.cs"), kReadOnlyFolder);
#endif
  CopyAllScripts(scenarios(), store());
  EXPECT_EQ(namesIn("CSSavePfad"), Names{"Amida.cs"});
}

// ---------------------------------------------------------------- attribute reset

TEST_F(scenario_folder, reset_makes_every_script_writable_excluded_and_hidden_ones_too) {
  constexpr std::array<std::string_view, 5> kScripts{"Amida.cs", ".Hidden.cs", "Capua.cs",
                                                     "Tools.cs", "AssemblyInfo.cs"};
  for (const std::string_view name : kScripts) {
    script(name, "");
    setPermissions("Scenarios/" + std::string(name), kReadOnly);
  }
  script("Readme.txt", "");
  setPermissions("Scenarios/Readme.txt", kReadOnly);

  ResetScriptAttributes(scenarios());

  for (const std::string_view name : kScripts) {
    EXPECT_TRUE(ownerWritable("Scenarios/" + std::string(name))) << name;
  }
  EXPECT_EQ(permissionsOf("Scenarios/Readme.txt"), kReadOnly) << "only scripts are touched";
  EXPECT_EQ(ListScenarioScripts(scenarios()), (Names{".Hidden.cs", "Amida.cs"}));
}

// ---------------------------------------------------------------- filling a new store

TEST_F(scenario_folder, filling_a_new_store_copies_every_script_excluded_hidden_and_read_only_too) {
  script("Amida.cs", "amida");
  script("Tools.cs", "tools");
  script("AssemblyInfo.cs", "assembly");
  script(".Hidden.cs", "hidden");
  script("Locked.cs", "locked");
  setPermissions("Scenarios/Locked.cs", kReadOnly);
  script("Amida.scn", "not a script");
  makeFolder("CSSavePfad");

  CopyAllScripts(scenarios(), store());

  EXPECT_EQ(namesIn("CSSavePfad"),
            (Names{".Hidden.cs", "Amida.cs", "AssemblyInfo.cs", "Locked.cs", "Tools.cs"}));
  for (const char* name : {"Amida.cs", "Tools.cs", "AssemblyInfo.cs", ".Hidden.cs", "Locked.cs"}) {
    EXPECT_EQ(pristineText(name), scriptText(name)) << name;
  }
}

// The start-up runs this only on a store it has just created; replacing is what
// the copy does, which is why it must never run on a store that holds copies.
TEST_F(scenario_folder, filling_a_store_replaces_files_of_the_same_name) {
  script("Amida.cs", "current");
  pristine("Amida.cs", "stale");
  CopyAllScripts(scenarios(), store());
  EXPECT_EQ(pristineText("Amida.cs"), "current");
}

// ---------------------------------------------------------------- completing the store

TEST_F(scenario_folder, completing_copies_listed_scripts_that_have_no_pristine_copy) {
  script("Amida.cs", "amida");
  script("Roma.cs", "roma");
  script("Tools.cs", "tools");
  script("Capua.cs", "capua");
  makeFolder("CSSavePfad");

  CompleteBackupStore(ListScenarioScripts(scenarios()), scenarios(), store());

  EXPECT_EQ(namesIn("CSSavePfad"), (Names{"Amida.cs", "Roma.cs"}));
  EXPECT_EQ(pristineText("Amida.cs"), "amida");
  EXPECT_EQ(pristineText("Roma.cs"), "roma");
}

TEST_F(scenario_folder, completing_never_replaces_a_pristine_copy) {
  script("Amida.cs", "edited script");
  pristine("Amida.cs", "pristine");
  script("Roma.cs", "edited script");
  pristine("Roma.cs", "read-only pristine");
  setPermissions("CSSavePfad/Roma.cs", kReadOnly);

  for (int run = 0; run < 2; ++run) {
    CompleteBackupStore({"Amida.cs", "Roma.cs"}, scenarios(), store());
  }

  EXPECT_EQ(pristineText("Amida.cs"), "pristine");
  EXPECT_EQ(pristineText("Roma.cs"), "read-only pristine");
  EXPECT_EQ(permissionsOf("CSSavePfad/Roma.cs"), kReadOnly);
  EXPECT_EQ(namesIn("CSSavePfad"), (Names{"Amida.cs", "Roma.cs"}));
}

// A directory in the store does not count as a copy: the copy is tried, fails
// with the system's reason, and the next script still gets its copy.
TEST_F(scenario_folder, completing_goes_on_after_a_failed_copy) {
  script("Amida.cs", "amida");
  script("Djedu.cs", "djedu");
  script("Roma.cs", "roma");
  makeFolder("CSSavePfad/Amida.cs");

  const std::vector<CopyFailure> failures =
      CompleteBackupStore({"Amida.cs", "Gone.cs", "Roma.cs"}, scenarios(), store());

  ASSERT_EQ(failures.size(), 2u);
  EXPECT_EQ(failures[0].script, "Amida.cs");
  EXPECT_EQ(failures[1],
            (CopyFailure{"Gone.cs", testing::saidBySystem(testing::fileNotFoundReason())}));
  EXPECT_TRUE(fs::is_directory(root() / "CSSavePfad/Amida.cs"));
  EXPECT_EQ(namesIn("CSSavePfad"), (Names{"Amida.cs", "Roma.cs"}));
  EXPECT_EQ(pristineText("Roma.cs"), "roma");
}

TEST_F(scenario_folder, completing_without_a_store_reports_the_missing_path) {
  script("Amida.cs", "amida");
  EXPECT_EQ(CompleteBackupStore({"Amida.cs"}, scenarios(), store()),
            (std::vector<CopyFailure>{
                {"Amida.cs", testing::saidBySystem(testing::pathNotFoundReason())}}));
  EXPECT_FALSE(exists("CSSavePfad"));
  EXPECT_EQ(scriptText("Amida.cs"), "amida");
}

TEST_F(scenario_folder, completing_an_empty_list_does_nothing) {
  script("Amida.cs", "amida");
  makeFolder("CSSavePfad");
  CompleteBackupStore({}, scenarios(), store());
  EXPECT_TRUE(namesIn("CSSavePfad").empty());
}

// ---------------------------------------------------------------- restoring

TEST_F(scenario_folder, restore_puts_the_pristine_copy_back_and_keeps_it) {
  script("Amida.cs", "edited once");
  pristine("Amida.cs", "pristine");
  setPermissions("CSSavePfad/Amida.cs", kReadOnly);

  EXPECT_EQ(std::nullopt, RestoreOriginalScript("Amida.cs", scenarios(), store()));
  EXPECT_EQ(scriptText("Amida.cs"), "pristine");

  script("Amida.cs", "edited twice");
  EXPECT_EQ(std::nullopt, RestoreOriginalScript("Amida.cs", scenarios(), store()));
  EXPECT_EQ(scriptText("Amida.cs"), "pristine");

  EXPECT_EQ(pristineText("Amida.cs"), "pristine");
  EXPECT_EQ(permissionsOf("CSSavePfad/Amida.cs"), kReadOnly);
  EXPECT_EQ(namesIn("Scenarios"), Names{"Amida.cs"}) << "no temporary file left behind";
}

// Restoring a script that was never edited writes the same bytes again.
TEST_F(scenario_folder, restore_of_an_unedited_script_succeeds) {
  script("Amida.cs", "pristine");
  pristine("Amida.cs", "pristine");
  EXPECT_EQ(std::nullopt, RestoreOriginalScript("Amida.cs", scenarios(), store()));
  EXPECT_EQ(scriptText("Amida.cs"), "pristine");
}

struct RestoreFailure {
  std::string_view fault;
  bool storeCopyIsFolder;
  bool storeCopyMissing;
  bool scriptReadOnly;
};

constexpr std::array<RestoreFailure, 3> kRestoreFailures{{
    {.fault = "pristine copy gone",
     .storeCopyIsFolder = false,
     .storeCopyMissing = true,
     .scriptReadOnly = false},
    {.fault = "pristine copy is a folder",
     .storeCopyIsFolder = true,
     .storeCopyMissing = false,
     .scriptReadOnly = false},
    {.fault = "script write-protected",
     .storeCopyIsFolder = false,
     .storeCopyMissing = false,
     .scriptReadOnly = true},
}};

TEST_F(scenario_folder, failed_restore_leaves_the_script_and_the_store_untouched) {
  for (std::size_t i = 0; i < kRestoreFailures.size(); ++i) {
    const RestoreFailure& row = kRestoreFailures[i];
    const std::string name = "Script" + std::to_string(i) + ".cs";
    script(name, "edited");
    if (row.storeCopyIsFolder) makeFolder("CSSavePfad/" + name);
    if (!row.storeCopyIsFolder && !row.storeCopyMissing) pristine(name, "pristine");
    if (row.scriptReadOnly) setPermissions("Scenarios/" + name, kReadOnly);

    EXPECT_NE(RestoreOriginalScript(name, scenarios(), store()), std::nullopt) << row.fault;
    EXPECT_EQ(scriptText(name), "edited") << row.fault;
    if (!row.storeCopyIsFolder && !row.storeCopyMissing) {
      EXPECT_EQ(pristineText(name), "pristine") << row.fault;
    }
  }
  EXPECT_EQ(namesIn("Scenarios"), (Names{"Script0.cs", "Script1.cs", "Script2.cs"}))
      << "no temporary file left behind";
}

// ---------------------------------------------------------------- the store over a player's
// session

// First start with no store, an edit, a start with a store, a restore: the
// pristine copy taken at the first start is the one that comes back.
TEST_F(scenario_folder, pristine_copy_survives_later_starts_edits_and_restores) {
  script("Amida.cs", "as shipped");
  script("Tools.cs", "helper");
  makeFolder("CSSavePfad");
  ResetScriptAttributes(scenarios());
  const Names listed = ListScenarioScripts(scenarios());
  CopyAllScripts(scenarios(), store());
  CompleteBackupStore(listed, scenarios(), store());

  script("Amida.cs", "edited");
  CompleteBackupStore(listed, scenarios(), store());  // every apply runs this first
  ResetScriptAttributes(scenarios());                 // the next start
  CompleteBackupStore(ListScenarioScripts(scenarios()), scenarios(), store());

  EXPECT_EQ(std::nullopt, RestoreOriginalScript("Amida.cs", scenarios(), store()));
  EXPECT_EQ(scriptText("Amida.cs"), "as shipped");
  EXPECT_EQ(pristineText("Amida.cs"), "as shipped");
  EXPECT_EQ(pristineText("Tools.cs"), "helper");
}

// A pristine copy the player deleted by hand is taken again from the script as
// it stands, edited or not.
TEST_F(scenario_folder, lost_pristine_copy_is_taken_again_from_the_script_as_it_stands) {
  script("Amida.cs", "edited");
  makeFolder("CSSavePfad");
  CompleteBackupStore({"Amida.cs"}, scenarios(), store());
  EXPECT_EQ(pristineText("Amida.cs"), "edited");
}

}  // namespace
}  // namespace glutwacht
