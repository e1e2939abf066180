// German texts for the reasons a file operation fails, in the words Windows uses.
#include <cerrno>
#include <cstring>

#include "platform/FileSystem.h"

namespace glutwacht::platform {

std::string systemErrorText(int code) {
  switch (code) {
    case ENOENT:
      return "Das System kann die angegebene Datei nicht finden";
    case ENOTDIR:
      return "Das System kann den angegebenen Pfad nicht finden";
    case EACCES:
    case EPERM:
      return "Zugriff verweigert";
    case EROFS:
      return "Das Medium ist schreibgeschützt";
    case ENOSPC:
    case EDQUOT:
      return "Auf dem Datenträger ist nicht genügend Speicherplatz vorhanden";
    case EFBIG:
      return "Die Datei ist zu groß";
    case EISDIR:
      return "Der Pfad ist ein Verzeichnis, keine Datei";
    case EBUSY:
    case ETXTBSY:
      return "Der Prozess kann nicht auf die Datei zugreifen, da sie von einem anderen Prozess "
             "verwendet wird";
    case ENAMETOOLONG:
      return "Der Dateiname oder die Erweiterung ist zu lang";
    case EMFILE:
    case ENFILE:
      return "Das System kann die Datei nicht öffnen";
    case EIO:
      return "E/A-Gerätefehler";
    case ELOOP:
      return "Die Datei ist eine symbolische Verknüpfung, der Glutwacht nicht folgt";
    case ENODEV:
      return "Das ist keine gewöhnliche Datei, sondern eine Pipe, ein Socket oder ein Gerät";
    case ENOMEM:
      return "Zu wenig Arbeitsspeicher";
    default:
      return std::strerror(code);
  }
}

}  // namespace glutwacht::platform
