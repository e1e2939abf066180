// The texts of the errors that file operations raise, as players see them; German here, looked
// up with tr() where they are shown.
#pragma once

#include <string>
#include <string_view>

#include "platform/Error.h"
#include "text/Catalog.h"

namespace glutwacht::messages {

// "Datei %s kann nicht geöffnet werden. %s", with `reason` as the system's reason.
Problem fileOpenError(std::string_view path, std::string_view reason);
// "Datei "%s" kann nicht erstellt werden. %s", with `reason` as the system's reason.
Problem fileCreateError(std::string_view path, std::string_view reason);

inline constexpr std::string_view kStreamReadError = trLater("Stream-Lesefehler");
inline constexpr std::string_view kStreamWriteError = trLater("Stream-Schreibfehler");
inline constexpr std::string_view kTextTooLarge = trLater("Text überschreitet Memo-Kapazität");
// What the program says when memory runs out outside the steps that report it themselves.
inline constexpr std::string_view kOutOfMemory = trLater("Zu wenig Arbeitsspeicher");

}  // namespace glutwacht::messages
