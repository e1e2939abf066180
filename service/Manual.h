// The player's manual, written once into the documents folder.
#pragma once

#include <string>
#include <string_view>

namespace glutwacht {

// The manual's name in the documents folder.
inline constexpr std::string_view kManualFileName = "Glutwacht.pdf";

// Writes `manualPdf` as kManualFileName into `documentsFolder` (a path without
// a trailing separator) unless a file of that name is there: a manual the
// player keeps, or one of their own, is never written over. Writes nothing for
// an empty manual, nor when the system names no documents folder (empty),
// rather than into the root folder. Raises Error "Datei "%s" kann nicht
// erstellt werden. %s" when it cannot be written.
void writeManualIfMissing(const std::string& documentsFolder, std::string_view manualPdf);

}  // namespace glutwacht
