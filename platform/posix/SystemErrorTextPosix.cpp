// The reasons a file operation fails, in the words Windows uses, in the player's language.
#include <cerrno>
#include <cstring>

#include "platform/FileSystem.h"
#include "text/Catalog.h"

namespace glutwacht::platform {

std::string systemErrorText(int code) {
  switch (code) {
    case ENOENT:
      return std::string(tr("Das System kann die angegebene Datei nicht finden"));
    case ENOTDIR:
      return std::string(tr("Das System kann den angegebenen Pfad nicht finden"));
    case EACCES:
    case EPERM:
      return std::string(tr("Zugriff verweigert"));
    case EROFS:
      return std::string(tr("Das Medium ist schreibgeschützt"));
    case ENOSPC:
    case EDQUOT:
      return std::string(tr("Auf dem Datenträger ist nicht genügend Speicherplatz vorhanden"));
    case EFBIG:
      return std::string(tr("Die Datei ist zu groß"));
    case EISDIR:
      return std::string(tr("Der Pfad ist ein Verzeichnis, keine Datei"));
    case EBUSY:
    case ETXTBSY:
      return std::string(
          tr("Der Prozess kann nicht auf die Datei zugreifen, da sie von einem anderen Prozess "
             "verwendet wird"));
    case ENAMETOOLONG:
      return std::string(tr("Der Dateiname oder die Erweiterung ist zu lang"));
    case EMFILE:
    case ENFILE:
      return std::string(tr("Das System kann die Datei nicht öffnen"));
    case EIO:
      return std::string(tr("E/A-Gerätefehler"));
    case ELOOP:
      return std::string(
          tr("Die Datei ist eine symbolische Verknüpfung, der Glutwacht nicht folgt"));
    case ENODEV:
      return std::string(
          tr("Das ist keine gewöhnliche Datei, sondern eine Pipe, ein Socket oder ein Gerät"));
    case ENOMEM:
      return std::string(tr("Zu wenig Arbeitsspeicher"));
    default:
      return std::strerror(code);
  }
}

}  // namespace glutwacht::platform
