// Comparing a name as a player types it with a name as the file system spells it.
#pragma once

#include <string>
#include <string_view>

namespace glutwacht::text {

// The name in canonical decomposition (Unicode's NFD): "ü" typed as one
// character and "u" followed by a combining diaeresis, as some systems store
// file names, give the same key.
std::u32string canonicalKey(std::string_view utf8);

// The canonical key with Unicode's simple case folding as well, so that letter
// case counts no more than the way an accent is written: "GALLISCHE KÜSTE",
// "Gallische Küste" and "gallische küste" give the same key.
std::u32string caselessKey(std::string_view utf8);

}  // namespace glutwacht::text
