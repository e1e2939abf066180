// Keeping the game folder the player chose in the user's configuration folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "LocationTestSupport.h"
#include "locate/GameFolderSearch.h"
#include "locate/RememberedGameFolder.h"
#include "locate/posix/GameFolderSettings.h"
#include "platform/Error.h"
#include "support/Sandbox.h"

namespace glutwacht {
namespace {

namespace fs = std::filesystem;

// Each test sends a folder or language through the `locate` calls and checks what can be read
// back, in several tests also the exact bytes or place of the settings file. The fixture points
// HOME into the sandbox and leaves XDG_CONFIG_HOME without a value, so the file is expected at
// home/.config/glutwacht/glutwacht.ini. Folder and language share that one file, each in its own
// section. The calls within a test build on each other: a later step checks the state an earlier
// one left, so their order matters.
class remembered_game_folder : public testing::Sandbox {
 protected:
  // The base class is constructed before the members, so root() can already be used in these
  // initializers.
  remembered_game_folder()
      : m_home("HOME", (root() / "home").string()), m_config("XDG_CONFIG_HOME", std::nullopt) {
    // Only `home` is created. The folders .config/glutwacht below it are left to the first call
    // that remembers something.
    fs::create_directories(root() / "home");
  }

 private:
  testing::ScopedVariable m_home;
  testing::ScopedVariable m_config;
};

TEST_F(remembered_game_folder, is_kept_below_the_configuration_folder_until_forgotten) {
  // Before anything is kept, reading gives an empty text instead of an error, and forgetting
  // reports that there was nothing to remove.
  EXPECT_EQ(locate::rememberedGameFolder(), "");
  EXPECT_FALSE(locate::forgetGameFolder());

  locate::rememberGameFolder("/spiele/Caesar IV");
  const fs::path file = root() / "home/.config/glutwacht/glutwacht.ini";
  EXPECT_EQ(locate::gameFolderSettingsFile(), file.string());
  // The whole file is compared, so the comment line, the section and the unquoted space in the
  // folder name are all part of the expected format.
  EXPECT_EQ(testing::fileText(file),
            "# Der Spielordner, den du in Glutwacht gewählt hast.\n[Spiel]\n"
            "Ordner=/spiele/Caesar IV\n");
  EXPECT_EQ(locate::rememberedGameFolder(), "/spiele/Caesar IV");

  locate::rememberGameFolder("/anders");
  // The second folder replaces the first.
  EXPECT_EQ(locate::rememberedGameFolder(), "/anders");
  // Written in one step: no temporary file stays beside it.
  EXPECT_EQ(std::distance(fs::directory_iterator(file.parent_path()), fs::directory_iterator()), 1);

  EXPECT_TRUE(locate::forgetGameFolder());
  EXPECT_EQ(locate::rememberedGameFolder(), "");
  // The folder was all the file held, so the file goes with it. With a language kept beside it,
  // the file stays, as the next test shows.
  EXPECT_FALSE(fs::exists(file));
}

TEST_F(remembered_game_folder, keeps_the_window_s_language_beside_the_folder) {
  // No language kept is told apart from a kept one, so the result is an empty optional and no
  // default language.
  EXPECT_EQ(locate::rememberedLanguage(), std::nullopt);
  locate::rememberGameFolder("/spiele/Caesar IV");
  locate::rememberLanguage(Language::English);
  const fs::path file = root() / "home/.config/glutwacht/glutwacht.ini";
  EXPECT_EQ(testing::fileText(file),
            "# Der Spielordner, den du in Glutwacht gewählt hast.\n[Spiel]\n"
            "Ordner=/spiele/Caesar IV\n[Fenster]\nSprache=en\n");
  EXPECT_EQ(locate::rememberedLanguage(), Language::English);
  EXPECT_EQ(locate::rememberedGameFolder(), "/spiele/Caesar IV");

  // Each stays when the other changes or goes.
  locate::rememberGameFolder("/anders");
  EXPECT_EQ(locate::rememberedLanguage(), Language::English);
  EXPECT_TRUE(locate::forgetGameFolder());
  EXPECT_EQ(locate::rememberedGameFolder(), "");
  // The comment line goes together with [Spiel], while the language's section is left untouched.
  EXPECT_EQ(testing::fileText(file), "[Fenster]\nSprache=en\n");
  // The file still exists here, yet the result is false: it tells whether a folder was kept, not
  // whether there is a file.
  EXPECT_FALSE(locate::forgetGameFolder());
  locate::rememberLanguage(Language::German);
  EXPECT_EQ(locate::rememberedLanguage(), Language::German);
  // The folder is added to a file that holds only the language, the reverse of the order at the
  // start of the test.
  locate::rememberGameFolder("/wieder");
  EXPECT_EQ(locate::rememberedGameFolder(), "/wieder");
  EXPECT_EQ(locate::rememberedLanguage(), Language::German);
}

TEST_F(remembered_game_folder, follows_xdg_config_home_when_it_is_absolute) {
  testing::ScopedVariable config("XDG_CONFIG_HOME", (root() / "konfig").string());
  locate::rememberGameFolder("/a");
  EXPECT_TRUE(fs::exists(root() / "konfig/glutwacht/glutwacht.ini"));
  // A relative value is ignored, as the XDG base directory rules ask, so the path falls back to
  // .config below HOME.
  testing::ScopedVariable relative("XDG_CONFIG_HOME", "konfig");
  EXPECT_EQ(locate::gameFolderSettingsFile(),
            (root() / "home/.config/glutwacht/glutwacht.ini").string());
}

TEST_F(remembered_game_folder, keeps_every_folder_name_as_it_is) {
  // These names would break a plain line format: a line break would end the value early, a
  // backslash could be taken for an escape, and "/Ordner=[Spiel]" looks like a key and a section.
  // Each has to come back byte for byte.
  for (const char* folder : {"/home/anna/Spiele/Cäsar IV", "/a\\b\\\\", "/zwei\nZeilen\r",
                             "/Ordner=[Spiel]", "/ende\\"}) {
    locate::rememberGameFolder(folder);
    EXPECT_EQ(locate::rememberedGameFolder(), folder);
  }
}

// A settings file of gigabytes is no file of this program's: it is neither read whole nor
// followed, and `locate` says why the folder kept there was passed over.
TEST_F(remembered_game_folder, a_settings_file_far_too_large_is_passed_over_with_a_note) {
  locate::rememberGameFolder("/spiele/c4");
  const fs::path file = root() / "home/.config/glutwacht/glutwacht.ini";
  {
    // Appending keeps the valid folder line at the start, so only the size can be the reason for
    // passing the file over. The tail is 1 << 20 = 1048576 bytes of '#'.
    std::ofstream grown(file, std::ios::binary | std::ios::app);
    grown << std::string(1 << 20, '#');
  }
  const locate::RememberedFolder remembered = locate::readRememberedGameFolder();
  EXPECT_EQ(remembered.folder, "");
  EXPECT_EQ(locate::rememberedGameFolder(), "");
  EXPECT_NE(remembered.note.find("glutwacht.ini ist mit "), std::string::npos) << remembered.note;
  EXPECT_NE(remembered.note.find("; nicht gelesen"), std::string::npos) << remembered.note;

  // The sources are filled by hand with nothing but the remembered folder and its note, which
  // shows that the note reaches the candidate even though the folder is empty.
  locate::LocationSources sources;
  sources.rememberedFolder = remembered.folder;
  sources.rememberedNote = remembered.note;
  const std::vector<locate::GameFolderCandidate> candidates = locate::gameFolderCandidates(sources);
  // Fatal on purpose, since front() on an empty vector is undefined.
  ASSERT_FALSE(candidates.empty());
  EXPECT_EQ(candidates.front().source, "Gemerkter Spielordner");
  EXPECT_EQ(candidates.front().note, remembered.note);

  // Cutting to 4096 bytes removes only part of the '#' tail; the folder line lies within the first
  // hundred bytes.
  fs::resize_file(file, 4096);  // what the program writes, and a little more, is read
  EXPECT_EQ(locate::rememberedGameFolder(), "/spiele/c4");
}

TEST_F(remembered_game_folder, reads_nothing_from_a_file_without_its_line) {
  // The key counts only inside [Spiel]: the third text has it before any section, the fourth in
  // another one.
  for (const char* text :
       {"", "[Spiel]\n", "Ordner=/ohne/Abschnitt\n", "[Anders]\nOrdner=/x\n", "\xff\xfe\0\0"}) {
    fs::create_directories(root() / "home/.config/glutwacht");
    // The temporary stream is closed at the end of the statement, so the text is on disk before it
    // is read. Opening it truncates what the round before wrote.
    std::ofstream(root() / "home/.config/glutwacht/glutwacht.ini", std::ios::binary) << text;
    EXPECT_EQ(locate::rememberedGameFolder(), "") << text;
  }
}

TEST_F(remembered_game_folder, says_why_it_cannot_keep_the_folder) {
  // A file where the configuration folder should be.
  std::ofstream(root() / "home/.config") << "kein Ordner";
  // The regular file named .config makes it impossible to create the glutwacht folder below it.
  // The error has to name the settings file, so that the player learns which place failed.
  try {
    locate::rememberGameFolder("/a");
    FAIL() << "no error raised";
  } catch (const Error& error) {
    EXPECT_NE(std::string(error.what()).find("glutwacht.ini"), std::string::npos) << error.what();
  }
  // Reading in the same situation raises no error and counts as nothing kept.
  EXPECT_EQ(locate::rememberedGameFolder(), "");
}

}  // namespace
}  // namespace glutwacht
