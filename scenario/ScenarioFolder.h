// The scenario folder and the backup store: listing, attribute reset, copies, restore.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/FileSystem.h"

namespace glutwacht {

// Scripts that are never listed: the tutorial missions and two helper scripts.
inline constexpr std::array<std::string_view, 7> kExcludedScriptNames{
    "Arretium.cs", "Brundisium.cs", "Capua.cs",        "Verona.cs",
    "Genoa.cs",    "Tools.cs",      "AssemblyInfo.cs",
};

// The names of the folder's editable scripts ("*.cs" less the excluded names,
// compared exactly), in the order of the enumeration. A directory whose
// attribute value is exactly "directory" is skipped.
std::vector<std::string> ListScenarioScripts(const std::string& folder);

// Gives every script of the folder (excluded names included) normal attributes.
void ResetScriptAttributes(const std::string& folder);

// A script that could not be copied, and why.
struct CopyFailure {
  std::string script;
  Problem problem;

  bool operator==(const CopyFailure&) const = default;
};

// Copies every script of `source` (excluded names included) into `destination`,
// replacing files of the same name. Used only to fill a backup store that has
// just been created, which is empty then. Goes on past a failed copy.
std::vector<CopyFailure> CopyAllScripts(const std::string& source, const std::string& destination);

// Copies every listed script that has no file of its name in the backup store
// into it. A file present in the store is never overwritten or deleted. Goes on
// past a failed copy; the next completion tries it again.
std::vector<CopyFailure> CompleteBackupStore(const std::vector<std::string>& scripts,
                                             const std::string& scenarioFolder,
                                             const std::string& backupFolder);

// Copies the pristine copy of `script` over the script, in one step; on failure
// the script is untouched.
std::optional<Problem> RestoreOriginalScript(const std::string& script,
                                             const std::string& scenarioFolder,
                                             const std::string& backupFolder);

}  // namespace glutwacht
