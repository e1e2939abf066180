// The folder routines on the scenario folder and the backup store.
#include "scenario/ScenarioFolder.h"

#include <algorithm>
#include <utility>

#include "scenario/ScriptEnumeration.h"

namespace glutwacht {
namespace {

// Exact comparison: a tutorial script saved in other letter case is not the
// game's own and stays editable.
bool isExcluded(const std::string& name) {
  return std::find(kExcludedScriptNames.begin(), kExcludedScriptNames.end(), name) !=
         kExcludedScriptNames.end();
}

// The copies that failed, by script name. The copies are made together, so that
// the store's folder is flushed to disk once for all of them.
std::vector<CopyFailure> failuresOf(const std::vector<std::string>& names,
                                    std::vector<std::optional<Problem>> results) {
  std::vector<CopyFailure> failures;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (results[i]) failures.push_back({names[i], std::move(*results[i])});
  }
  return failures;
}

}  // namespace

std::vector<std::string> ListScenarioScripts(const std::string& folder) {
  std::vector<std::string> names = scriptEntryNames(folder);
  std::erase_if(names, isExcluded);
  return names;
}

void ResetScriptAttributes(const std::string& folder) {
  // A script left read-only (from a CD install or an unpacked archive) could
  // neither be edited nor restored; the outcome is seen later, not reported here.
  for (const std::string& name : scriptEntryNames(folder)) {
    platform::setNormalAttributes(folder + name);
  }
}

std::vector<CopyFailure> CopyAllScripts(const std::string& source, const std::string& destination) {
  // Replacing is harmless only because the caller runs this on a backup store
  // it has just created, which holds no pristine copy yet.
  const std::vector<std::string> names = scriptEntryNames(source);
  std::vector<platform::FileCopy> copies;
  for (const std::string& name : names) copies.push_back({source + name, destination + name});
  return failuresOf(names, platform::copyFiles(copies));
}

std::vector<CopyFailure> CompleteBackupStore(const std::vector<std::string>& scripts,
                                             const std::string& scenarioFolder,
                                             const std::string& backupFolder) {
  // A copy already in the store is the pristine one and is never refreshed. A
  // failed copy leaves the script without one; the next completion tries again.
  std::vector<std::string> missing;
  std::vector<platform::FileCopy> copies;
  for (const std::string& name : scripts) {
    if (platform::fileExists(backupFolder + name)) continue;
    missing.push_back(name);
    copies.push_back({scenarioFolder + name, backupFolder + name});
  }
  return failuresOf(missing, platform::copyFiles(copies));
}

std::optional<Problem> RestoreOriginalScript(const std::string& script,
                                             const std::string& scenarioFolder,
                                             const std::string& backupFolder) {
  // The store is only read, so a script can be restored any number of times.
  return platform::copyFile(backupFolder + script, scenarioFolder + script);
}

}  // namespace glutwacht
