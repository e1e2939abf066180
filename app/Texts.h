// The window's own texts, as players read them.
#pragma once

#include <string>
#include <string_view>

namespace glutwacht::texts {

inline constexpr std::string_view kApplicationTitle = "Glutwacht 2.3";
inline constexpr std::string_view kWindowCaption = "Glutwacht";

// The toolkit's dialog captions.
inline constexpr std::string_view kErrorCaption = "Fehler";
inline constexpr std::string_view kConfirmCaption = "Bestätigen";
inline constexpr std::string_view kInformationCaption = "Informationen";
inline constexpr std::string_view kFileErrorCaption = "Dateifehler";

// Design-time captions, until the start-up and the selection write them.
inline constexpr std::string_view kInfoInitial = "Info";
inline constexpr std::string_view kScnStatusInitial = "SCNStatus";
inline constexpr std::string_view kChangeInfoInitial = " - * - ";
inline constexpr std::string_view kOriginalCaption = "Original wieder herstellen";
inline constexpr std::string_view kBeendenCaption = "Beenden";
inline constexpr std::string_view kCSTextInitial = "CSText";
inline constexpr std::string_view kNothingSelected = "Keine Datei ausgewählt";

// Messages are framed by a line break before and after.
std::string messageFrame(std::string_view text);

std::string registryEntryMissing();
std::string scenarioFolderMissing();
std::string mapPictureMissing(std::string_view scenarioBaseName);
std::string scenarioFileMissing(std::string_view scenarioBaseName);
std::string mapPictureFaulty(std::string_view mapPicturePath);
std::string confirmRestore();
std::string restoreDone();
std::string restoreFailed();
std::string saveDone();

inline constexpr std::string_view kManualFileName = "Glutwacht.pdf";

}  // namespace glutwacht::texts
