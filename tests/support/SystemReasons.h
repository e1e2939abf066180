// The system's reasons for the failures tests provoke, in the words the program
// shows after "kann nicht geöffnet werden." and the like. Windows words them
// itself, in its own language; elsewhere the program's German table does.
#pragma once

#include <ostream>
#include <string>

#include "platform/Error.h"
#include "platform/FileSystem.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <cerrno>
#endif

namespace glutwacht::testing {

// The system's number for a full disk, for platform::injectWriteFaults.
#ifdef _WIN32
inline constexpr int kDiskFull = ERROR_DISK_FULL;
#else
inline constexpr int kDiskFull = ENOSPC;
#endif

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

// A failure the system's words say all of, as the file layer reports it.
inline Problem saidBySystem(const std::string& reason) {
  return {.code = ProblemCode::Unspecified, .text = reason, .systemReason = reason};
}

}  // namespace glutwacht::testing

namespace glutwacht {

// Prints a problem readably in failure messages.
inline void PrintTo(const Problem& problem, std::ostream* out) {
  *out << "{" << static_cast<int>(problem.code) << " | " << problem.text << " | "
       << problem.systemReason << "}";
}

}  // namespace glutwacht
