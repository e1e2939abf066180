// The shared enumeration of a folder's scripts.
#include "scenario/ScriptEnumeration.h"

#include <utility>

namespace glutwacht {

std::vector<std::string> scriptEntryNames(const std::string& folder) {
  std::vector<std::string> names;
  for (platform::DirectoryEntry& entry : platform::findEntries(folder, ".cs")) {
    if (!isSkippedEntry(entry.attributes)) names.push_back(std::move(entry.name));
  }
  return names;
}

}  // namespace glutwacht
