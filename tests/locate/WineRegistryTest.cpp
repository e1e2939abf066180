// Reading the game's entry from the registry files Wine keeps in a prefix.
#include <gtest/gtest.h>

#include <array>

#include "LocationTestSupport.h"
#include "locate/GameLocation.h"
#include "locate/posix/WinePrefixes.h"
#include "locate/posix/WineRegistry.h"
#include "platform/Error.h"
#include "support/Sandbox.h"

namespace glutwacht {
namespace {

using locate::wine::findRegistryValue;
using locate::wine::PrefixArchitecture;
using locate::wine::prefixArchitecture;
using platform::RegistryValue;
using platform::textOf;

// The tests work on three levels. Prefixes with whole registry files check the install folder that
// comes out at the end, with its drive mapped to the Unix path. Below that, single values, key
// names and subkeys are read from registry texts held in memory, and PrefixRegistry has to look in
// the right place for each root and view. Last comes the architecture named in the header, on
// which the place of the 32-bit view depends. An absent entry gives an empty result, while an
// install location of the wrong type raises an error.
class wine_registry_file : public testing::Sandbox {};

// Registry files written by Wine 8 (trimmed to the keys around the game's
// entry), and one of a 32-bit prefix made by hand, since Debian's Wine here
// cannot make one. `folder` is the expected place below drive_c; nullptr
// stands for the wrong-type error.
struct FixtureCase {
  const char* fixture;
  const char* folder;
};
// An entry found only in the 64-bit view counts as absent, because the install location is taken
// from the 32-bit view. The expandable text keeps %Spiel% as it stands: no variable is replaced.
// An entry that is empty, lacks the value or is missing altogether gives an empty folder.
constexpr std::array kFixtureCases{
    FixtureCase{.fixture = "Wine8Win64InstallLocation.reg", .folder = "Games/Caesar IV/"},
    FixtureCase{.fixture = "Wine8Win64InstallLocationInBothViews.reg",
                .folder = "Games/Caesar IV/"},
    FixtureCase{.fixture = "Wine8Win64InstallLocationOnlyIn64BitView.reg", .folder = ""},
    FixtureCase{.fixture = "Wine8Win64UmlautInstallLocation.reg", .folder = "Spiele/Cäsar IV/"},
    FixtureCase{.fixture = "Wine8Win64ExpandableInstallLocation.reg", .folder = "Games/%Spiel%/"},
    FixtureCase{.fixture = "Wine8Win64EmptyInstallLocation.reg", .folder = ""},
    FixtureCase{.fixture = "Wine8Win64GameEntryWithoutInstallLocation.reg", .folder = ""},
    FixtureCase{.fixture = "Wine8Win64WithoutGameEntry.reg", .folder = ""},
    FixtureCase{.fixture = "Wine8Win64DwordInstallLocation.reg", .folder = nullptr},
    FixtureCase{.fixture = "Win32PrefixInstallLocation.reg", .folder = "Games/Caesar IV/"},
};

TEST_F(wine_registry_file, gives_the_install_folder_from_the_32_bit_view_of_the_prefix) {
  for (const FixtureCase& c : kFixtureCases) {
    SCOPED_TRACE(c.fixture);
    // Each fixture gets a prefix of its own, named after it. A shared one would fail in the second
    // round, since creating a link that already exists raises an error.
    const auto prefix =
        testing::makeWinePrefix(root() / c.fixture, testing::locationFixture(c.fixture));
    if (c.folder == nullptr) {
      try {
        locate::wine::installLocationInPrefix(prefix.string());
        // Not fatal, so the remaining fixtures are still tried.
        ADD_FAILURE() << "no error raised";
      } catch (const Error& error) {
        EXPECT_EQ(error.what(), locate::kInvalidInstallLocationType);
      }
      continue;
    }
    // An empty folder in the table means that nothing is found, so the result must be empty and
    // not just drive_c. Otherwise the link dosdevices/c: is expected to be resolved, hence the
    // canonical drive_c. The game folders are not created, so the names after it come from the
    // registry text.
    const std::string expected =
        *c.folder == '\0'
            ? ""
            : std::filesystem::canonical(prefix / "drive_c").string() + "/" + c.folder;
    EXPECT_EQ(locate::wine::installLocationInPrefix(prefix.string()), expected);
  }
}

// The folder has neither a system.reg nor drives, and that counts as no entry, not as an error.
TEST_F(wine_registry_file, reads_a_prefix_without_registry_as_having_no_entry) {
  std::filesystem::create_directories(root() / "empty");
  EXPECT_EQ(locate::wine::installLocationInPrefix((root() / "empty").string()), "");
}

TEST_F(wine_registry_file, reads_a_value_without_data_as_empty_whatever_its_type) {
  const auto prefix =
      testing::makeWinePrefix(root() / "pfx",
                              "WINE REGISTRY Version 2\n#arch=win32\n\n"
                              "[Software\\\\Microsoft\\\\Windows\\\\CurrentVersion\\\\"
                              "Uninstall\\\\{B7666229-351B-47D9-AA6F-DF777CF04BBF}] 1\n"
                              "\"InstallLocation\"=hex(4):\n");
  EXPECT_EQ(locate::wine::installLocationInPrefix(prefix.string()), "");
}

// Lines as Wine writes them, or as a player might edit them, each under
// [Software\\Test]; the value looked up is "InstallLocation".
struct ValueCase {
  const char* what;
  const char* lines;
  bool found;
  // The registry's own type numbers: 1 text, 2 expandable text, 3 binary, 4 dword, 7 multi text. A
  // value that is present but cannot be read is found with type 0 and no text.
  std::uint32_t type = 0;
  const char* text = "";
};
// Texts are read as UTF-16 up to the first NUL, whatever the type says. dword:00000041 is stored
// as the bytes 41 00 00 00, which gives "A"; hex:43,00 gives "C". An escape \x takes at most four
// hex digits: \xe4s stops before the s, \x00e4a before the last a. Octal escapes take at most
// three digits, so \0014 is the character 1 followed by "4". The pair d834 dd1e joins to U+1D11E,
// while d834 alone becomes U+FFFD.
constexpr std::array kValueCases{
    ValueCase{.what = "escaped backslashes and quotes",
              .lines = R"("InstallLocation"="C:\\Spiele\\\"Neu\"\\")",
              .found = true,
              .type = 1,
              .text = R"(C:\Spiele\"Neu"\)"},
    ValueCase{.what = "hex escape of a code unit, four digits when a hex digit follows",
              .lines = R"("InstallLocation"="C\xe4sar \x00e4a")",
              .found = true,
              .type = 1,
              .text = "Cäsar äa"},
    ValueCase{.what = "surrogate pair",
              .lines = R"("InstallLocation"="\xd834\xdd1e")",
              .found = true,
              .type = 1,
              .text = "\U0001D11E"},
    ValueCase{.what = "lone surrogate",
              .lines = R"("InstallLocation"="a\xd834b")",
              .found = true,
              .type = 1,
              .text = "a\uFFFDb"},
    ValueCase{.what = "C and octal escapes",
              .lines = R"("InstallLocation"="a\tb\101\0014")",
              .found = true,
              .type = 1,
              .text = "a\tbA\x01"
                      "4"},
    ValueCase{.what = "text ends at an escaped NUL",
              .lines = R"("InstallLocation"="C:\\\0D:\\")",
              .found = true,
              .type = 1,
              .text = R"(C:\)"},
    ValueCase{.what = "UTF-8 written by hand",
              .lines = "\"InstallLocation\"=\"C:\\\\Cäsar\"",
              .found = true,
              .type = 1,
              .text = R"(C:\Cäsar)"},
    ValueCase{.what = "names ignore letter case",
              .lines = R"("installLOCATION"="x")",
              .found = true,
              .type = 1,
              .text = "x"},
    ValueCase{.what = "str: form",
              .lines = R"("InstallLocation"=str:"x")",
              .found = true,
              .type = 1,
              .text = "x"},
    ValueCase{.what = "expandable text",
              .lines = R"("InstallLocation"=str(2):"%Spiel%")",
              .found = true,
              .type = 2,
              .text = "%Spiel%"},
    ValueCase{.what = "text without its NUL, continued over two lines",
              .lines = "\"InstallLocation\"=hex(1):43,00,3a,00,\\\n  5c,00",
              .found = true,
              .type = 1,
              .text = R"(C:\)"},
    ValueCase{.what = "multi text",
              .lines = R"("InstallLocation"=str(7):"a\0b\0")",
              .found = true,
              .type = 7,
              .text = "a"},
    ValueCase{.what = "dword",
              .lines = R"("InstallLocation"=dword:00000041)",
              .found = true,
              .type = 4,
              .text = "A"},
    ValueCase{.what = "binary",
              .lines = R"("InstallLocation"=hex:43,00)",
              .found = true,
              .type = 3,
              .text = "C"},
    ValueCase{.what = "later line wins",
              .lines = "\"InstallLocation\"=\"a\"\n\"InstallLocation\"=\"b\"",
              .found = true,
              .type = 1,
              .text = "b"},
    ValueCase{.what = "unreadable value",
              .lines = R"("InstallLocation"="C:\\Games)",
              .found = true,
              .type = 0,
              .text = ""},
    ValueCase{.what = "Windows line breaks",
              .lines = "\"Other\"=\"a\"\r\n\"InstallLocation\"=\"b\"\r\n",
              .found = true,
              .type = 1,
              .text = "b"},
    ValueCase{.what = "another value", .lines = R"("InstallLocation2"="x")", .found = false},
    ValueCase{.what = "same value in another key",
              .lines = "\n[Software\\\\Test\\\\Sub] 1\n\"InstallLocation\"=\"x\"",
              .found = false},
    ValueCase{.what = "default value", .lines = R"(@="x")", .found = false},
};

TEST(wine_registry, reads_values_in_every_form_wine_writes) {
  for (const ValueCase& c : kValueCases) {
    SCOPED_TRACE(c.what);
    // The lines land directly below the header of [Software\\Test]. The case about another key
    // brings a header of its own, which moves its value into Test\Sub.
    const std::string file =
        std::string("WINE REGISTRY Version 2\n\n[Software\\\\Test] 1\n") + c.lines + "\n";
    // The key is asked for in lower case and with single backslashes, though the file has capitals
    // and doubled ones: escapes are decoded and case is ignored before names are compared.
    const std::optional<RegistryValue> value =
        findRegistryValue(file, "software\\test", "InstallLocation");
    // Fatal, so the first case with the wrong outcome ends the loop; the trace names it.
    ASSERT_EQ(value.has_value(), c.found);
    // Cases that expect no value are finished here, as there is no type or text to compare.
    if (!value) continue;
    EXPECT_EQ(value->type, c.type);
    EXPECT_EQ(textOf(*value), c.text);
  }
}

TEST(wine_registry, finds_keys_whose_names_carry_escapes) {
  // Decoded, the header names Software\Schön\[1]. \xf6 ends before the n, which is no hex digit,
  // and the escaped brackets must not be taken for the end of the header. The @ line is the key's
  // default value, which is asked for with an empty name.
  const std::string file = "[Software\\\\Sch\\xf6n\\\\\\[1\\]] 1\n@=\"x\"\n";
  const std::optional<RegistryValue> value = findRegistryValue(file, "Software\\Schön\\[1]", "");
  ASSERT_TRUE(value.has_value());
  EXPECT_EQ(textOf(*value), "x");
}

// A subkey is the part of a longer key name that directly follows the parent.
TEST(wine_registry, lists_each_subkey_once_also_when_only_a_longer_key_names_it) {
  const locate::wine::RegistryFile file(
      "WINE REGISTRY Version 2\n\n[Software\\\\GOG.com\\\\Games\\\\1207658924] 1\n"
      "[Software\\\\GOG.com\\\\Games\\\\1207658924\\\\Sub] 1\n"
      "[software\\\\gog.com\\\\games\\\\Zwei\\\\Tiefer] 1\n"
      "[Software\\\\GOG.com\\\\GamesNot\\\\Drei] 1\n"
      "[Software\\\\GOG.com\\\\Games] 1\n");
  // The first number appears in two headers but is listed once. Zwei has no header of its own and
  // is known only through Zwei\Tiefer, whose parent is spelled in lower case. GamesNot begins with
  // the same letters but is another key, and the header of Games itself adds nothing.
  EXPECT_EQ(file.subkeys("Software\\GOG.com\\Games"),
            (std::vector<std::string>{"1207658924", "Zwei"}));
  // Asking below a key that does not exist gives an empty list, not an error.
  EXPECT_EQ(file.subkeys("Software\\Fehlt"), std::vector<std::string>{});
}

// The 32-bit view of HKLM\Software lies below Wow6432Node in a 64-bit prefix;
// HKCU is one view; a 32-bit prefix has one view only.
TEST(wine_registry, reads_each_view_of_the_prefix_where_wine_keeps_it) {
  // The string stops at the equals sign so that each prefix below can add its own data. The data
  // names the view it stands for, so the text read back shows which key was used.
  const std::string key = "[Software\\\\Valve\\\\Steam] 1\n\"InstallPath\"=";
  const std::string wow64Key = "[Software\\\\Wow6432Node\\\\Valve\\\\Steam] 1\n\"InstallPath\"=";
  // The first text holds the machine's part of the registry, the second the user's. InstallPath is
  // only in the first and SteamPath only in the second, so mixing up the roots would show as a
  // missing value.
  const locate::wine::PrefixRegistry win64(
      "WINE REGISTRY Version 2\n#arch=win64\n" + key + "\"64\"\n" + wow64Key + "\"32\"\n",
      "WINE REGISTRY Version 2\n[Software\\\\Valve\\\\Steam] 1\n\"SteamPath\"=\"c:/steam\"\n");
  const locate::wine::PrefixRegistry win32(
      "WINE REGISTRY Version 2\n#arch=win32\n" + key + "\"32\"\n", "");
  using platform::RegistryRoot;
  using platform::RegistryView;
  const auto text = [](const platform::Registry& registry, RegistryRoot root, RegistryView view,
                       std::string_view name) {
    const auto value = registry.value(root, view, "SOFTWARE\\Valve\\Steam", name);
    // A missing value gets a text of its own, which keeps it apart from one that is present but
    // empty.
    return value ? textOf(*value) : "(fehlt)";
  };
  EXPECT_EQ(text(win64, RegistryRoot::LocalMachine, RegistryView::Bits32, "InstallPath"), "32");
  EXPECT_EQ(text(win64, RegistryRoot::LocalMachine, RegistryView::Bits64, "InstallPath"), "64");
  // The user's key stands only once in the file, yet both views have to find it.
  EXPECT_EQ(text(win64, RegistryRoot::CurrentUser, RegistryView::Bits32, "SteamPath"), "c:/steam");
  EXPECT_EQ(text(win64, RegistryRoot::CurrentUser, RegistryView::Bits64, "SteamPath"), "c:/steam");
  EXPECT_EQ(text(win32, RegistryRoot::LocalMachine, RegistryView::Bits32, "InstallPath"), "32");
  // Asking a 32-bit prefix for the 64-bit view falls back to its only view instead of finding
  // nothing.
  EXPECT_EQ(text(win32, RegistryRoot::LocalMachine, RegistryView::Bits64, "InstallPath"), "32");
  // This prefix was given an empty text for the user's part, which is read as a registry without
  // keys.
  EXPECT_EQ(text(win32, RegistryRoot::CurrentUser, RegistryView::Bits32, "SteamPath"), "(fehlt)");
}

struct ArchitectureCase {
  const char* file;
  PrefixArchitecture architecture;
};
// Blank lines between the version line and the option do not matter, but the first key ends the
// header. Without an option in the header the answer is Win32.
constexpr std::array kArchitectureCases{
    ArchitectureCase{.file = "WINE REGISTRY Version 2\n\n#arch=win64\n\n[A] 1\n",
                     .architecture = PrefixArchitecture::Win64},
    ArchitectureCase{.file = "WINE REGISTRY Version 2\n\n#arch=win32\n\n[A] 1\n",
                     .architecture = PrefixArchitecture::Win32},
    // Wine before 1.1 wrote no architecture; such prefixes are 32-bit.
    ArchitectureCase{.file = "WINE REGISTRY Version 2\n\n[A] 1\n",
                     .architecture = PrefixArchitecture::Win32},
    // An option after the first key belongs to that key.
    ArchitectureCase{.file = "WINE REGISTRY Version 2\n[A] 1\n#arch=win64\n",
                     .architecture = PrefixArchitecture::Win32},
};

// Taking a 64-bit prefix for a 32-bit one would make lookups skip Wow6432Node and read the wrong
// view.
TEST(wine_registry, tells_the_prefix_architecture_from_the_header) {
  for (const ArchitectureCase& c : kArchitectureCases) {
    EXPECT_EQ(prefixArchitecture(c.file), c.architecture) << c.file;
  }
}

}  // namespace
}  // namespace glutwacht
