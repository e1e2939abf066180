// The one enumeration of a folder's "*.cs" entries that the folder routines share.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/FileSystem.h"

namespace glutwacht {

// An entry that is a directory and nothing else is passed over. Windows may
// report a directory with further bits (archive: 48, read-only: 17); such an
// entry is handed on like a script and the copy or attribute change on it
// simply fails, which costs nothing. A pipe, socket or device named like a
// script is passed over too: reading one would wait for ever.
constexpr bool isSkippedEntry(std::uint32_t attributes) {
  return attributes == platform::attribute::kDirectory ||
         (attributes & platform::attribute::kDevice) != 0;
}

// Names of the folder's "*.cs" entries that are not skipped, in the order the
// platform returns them. Empty when the folder is missing or holds none.
std::vector<std::string> scriptEntryNames(const std::string& folder);

}  // namespace glutwacht
