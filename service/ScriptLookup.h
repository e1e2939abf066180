// Finding the script of the list that a player means by a name typed on the command line.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "service/Problem.h"

namespace glutwacht {

struct ScriptLookup {
  std::optional<std::size_t> index;  // into the list
  std::optional<Problem> problem;    // ScriptNotListed or ScriptNameAmbiguous
};

// A name is a script's name ("Amida.cs") or a scenario's ("Amida"), never a
// path: it matches only entries of `listed`. Tried in this order:
//  1. exactly as typed;
//  2. a name that is exactly that of a script in the folder which the list
//     leaves out (`folderEntries`: every "*.cs" entry) is refused, so that
//     "Capua.cs", a tutorial mission, never reaches "capua.cs";
//  3. the same name with its accents written another way (Unicode's canonical
//     equivalence: "ü" as one character or as "u" and a combining mark);
//  4. letter case ignored as well (Unicode's simple case folding), when one
//     entry alone fits; several are ambiguous.
ScriptLookup findListedScript(std::string_view name, const std::vector<std::string>& listed,
                              const std::vector<std::string>& folderEntries);

}  // namespace glutwacht
