// Names typed on the command line: exact, refused tutorial names, accents and case of any script.
#include <gtest/gtest.h>

#include <array>

#include "service/ScriptLookup.h"

namespace glutwacht {
namespace {

struct LookupCase {
  std::string_view typed;
  std::optional<std::size_t> index;  // none: refused
  ProblemCode problem = ProblemCode::ScriptNotListed;
};

TEST(script_lookup, finds_the_script_a_player_means_and_never_another) {
  // As a Linux folder may hold them: a tutorial in its own case and a copy in
  // lower case, a name stored decomposed (u + combining diaeresis), and two
  // names that differ only in case.
  const std::vector<std::string> listed = {"Amida.cs",
                                           "capua.cs",
                                           "Gallische Ku\xCC\x88ste.cs",
                                           "Roma.cs",
                                           "ROMA.cs",
                                           "\xC3\x9C"
                                           "bung.cs",
                                           "Zama.CS",
                                           "amida2.cs"};
  std::vector<std::string> folder = listed;
  folder.push_back("Capua.cs");
  folder.push_back("Tools.cs");

  constexpr std::array kCases = {
      LookupCase{.typed = "Amida.cs", .index = 0},
      LookupCase{.typed = "Amida", .index = 0},
      LookupCase{.typed = "amida", .index = 0},
      LookupCase{.typed = "AMIDA.CS", .index = 0},
      LookupCase{.typed = "Capua.cs", .index = std::nullopt},  // the tutorial, not capua.cs
      LookupCase{.typed = "Capua", .index = std::nullopt},
      LookupCase{.typed = "capua", .index = 1},
      LookupCase{.typed = "Tools", .index = std::nullopt},
      LookupCase{.typed = "Gallische K\xC3\xBCste", .index = 2},
      LookupCase{.typed = "GALLISCHE K\xC3\x9CSTE.cs", .index = 2},
      LookupCase{.typed = "Roma", .index = 3},
      LookupCase{.typed = "ROMA", .index = 4},
      LookupCase{
          .typed = "roma", .index = std::nullopt, .problem = ProblemCode::ScriptNameAmbiguous},
      LookupCase{.typed = "\xC3\xBC"
                          "bung",
                 .index = 5},
      LookupCase{.typed = "Zama", .index = 6},  // the extension as the folder spells it
      LookupCase{.typed = "Amida.c", .index = std::nullopt},
      LookupCase{.typed = "amida2.cs.cs", .index = std::nullopt},
      LookupCase{.typed = "../Scenarios/Amida.cs", .index = std::nullopt},
      LookupCase{.typed = "", .index = std::nullopt},
      LookupCase{.typed = "Amida ", .index = std::nullopt},
  };
  for (const LookupCase& c : kCases) {
    SCOPED_TRACE(c.typed);
    const ScriptLookup lookup = findListedScript(c.typed, listed, folder);
    EXPECT_EQ(lookup.index, c.index);
    if (!c.index) {
      ASSERT_TRUE(lookup.problem);
      EXPECT_EQ(lookup.problem->code, c.problem);
      EXPECT_NE(lookup.problem->text.find(std::string(c.typed)), std::string::npos);
    }
  }
}

}  // namespace
}  // namespace glutwacht
