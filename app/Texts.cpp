// The window's texts that are built from parts.
#include "app/Texts.h"

namespace glutwacht::texts {

namespace {
constexpr std::string_view kLineBreak = "\r\n";
}

std::string messageFrame(std::string_view text) {
  std::string framed(kLineBreak);
  framed.append(text).append(kLineBreak);
  return framed;
}

std::string registryEntryMissing() {
  // The lone LF is the message's own; the box shows it as a second break.
  return "Es konnte kein gültiger Registryeintrag des Spiels \r\n\n<Caesar IV> gefunden "
         "werden!\r\n\r\n";
}

std::string scenarioFolderMissing() {
  return "Es konnten kein Scenarioverzeichnis gefunden werden!\r\n";
}

std::string mapPictureMissing(std::string_view scenarioBaseName) {
  std::string text = "Es konnte keine Kartengrafik (";
  text.append(scenarioBaseName)
      .append("_Color.dds) gefunden werden. Ohne diese Grafik ist das Szenario nicht lauffähig!");
  return text;
}

std::string scenarioFileMissing(std::string_view scenarioBaseName) {
  std::string text = "Es konnte keine Szenariodatei (";
  text.append(scenarioBaseName)
      .append(".scn) gefunden werden. Ohne diese Datei ist das Szeanrio nicht lauffähig!");
  return text;
}

std::string mapPictureFaulty(std::string_view mapPicturePath) {
  std::string text = "Die Grafikdatei ";
  text.append(mapPicturePath).append(" ist fehlerhaft! Dies kann im Spiel zu Problemen führen.");
  return text;
}

std::string confirmRestore() {
  return messageFrame("Soll die ausgewählte Datei wirklich durch das Original ersetzt werden ?");
}

std::string restoreDone() {
  return messageFrame("Die Originaldatei wurde wieder hergestellt.");
}

std::string restoreFailed() {
  return messageFrame(
      "Die Originaldatei konnte nicht wieder hergestellt werden. Das Skript ist unverändert.");
}

std::string saveDone() {
  return messageFrame("Die geänderte Datei wurde erfolgreich geschrieben!");
}

}  // namespace glutwacht::texts
