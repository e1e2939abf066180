// Finding a script of the list by the name a player types.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace glutwacht::cli {

// The index of the list entry that `name` names: the entry itself ("Amida.cs")
// or its base name ("Amida"). Letter case counts unless exactly one entry
// matches when it is ignored, as Windows' file names do. None when no entry matches.
std::optional<int> findListedScript(const std::vector<std::string>& entries, std::string_view name);

}  // namespace glutwacht::cli
