// The game folder the player chose in the window, and its language, kept for the next start: on
// Linux in the user's configuration folder, on Windows in the user's part of the
// registry (HKEY_CURRENT_USER\Software\Glutwacht, value "GameFolder").
#pragma once

#include <optional>
#include <string>

#include "text/Catalog.h"

namespace glutwacht::locate {

// Empty when none is kept, or what is kept cannot be read.
std::string rememberedGameFolder();

// The kept folder, and why one that may be kept was not read: a settings file
// far larger than this program ever writes is no file of its own, and is never
// read whole.
struct RememberedFolder {
  std::string folder;
  std::string note;  // empty when nothing was passed over
};
RememberedFolder readRememberedGameFolder();

// Keeps `folder`, replacing what was kept, in one step: a failure leaves the old
// folder in place. Raises Error with the system's reason when it cannot be kept.
void rememberGameFolder(const std::string& folder);

// Forgets the kept folder; false when none was kept. Raises Error with the
// system's reason when it cannot be removed.
bool forgetGameFolder();

// The window's language the player chose with --language, kept beside the game folder (on
// Windows as the value "Language"); none when none is kept or it cannot be read.
std::optional<Language> rememberedLanguage();
// Keeps `language` for the next start of the window, the game folder staying as kept. Raises
// Error with the system's reason when it cannot be kept.
void rememberLanguage(Language language);

}  // namespace glutwacht::locate
