// The system's reasons for the failures tests provoke, in the words the program
// shows after "kann nicht geöffnet werden." and the like. Windows words them
// itself, in its own language; elsewhere the program's German table does.
#pragma once

#include <string>

#include "platform/FileSystem.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace glutwacht::testing {

#ifdef _WIN32
inline std::string fileNotFoundReason() {
  return platform::systemErrorText(ERROR_FILE_NOT_FOUND);
}
inline std::string pathNotFoundReason() {
  return platform::systemErrorText(ERROR_PATH_NOT_FOUND);
}
inline std::string accessDeniedReason() {
  return platform::systemErrorText(ERROR_ACCESS_DENIED);
}
#else
inline std::string fileNotFoundReason() {
  return "Das System kann die angegebene Datei nicht finden";
}
inline std::string pathNotFoundReason() {
  return "Das System kann den angegebenen Pfad nicht finden";
}
inline std::string accessDeniedReason() {
  return "Zugriff verweigert";
}
#endif

}  // namespace glutwacht::testing
