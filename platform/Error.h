// The program's one error value, a code, the player's German text and the
// system's reason, and the one exception type that carries it.
#pragma once

#include <exception>
#include <string>
#include <utility>

namespace glutwacht {

// What went wrong, for programs (the command line's JSON names them, see
// problemId in service/Problem.h) and for the windows' choice of box. One list
// for the whole program, so that a problem keeps its code through every layer.
enum class ProblemCode {
  Unspecified,            // a step that cannot tell what its failure means for the game;
                          // the caller that can gives the problem its code
  RegistryEntryMissing,   // the game's install folder is not known
  ScenarioFolderMissing,  // the game folder holds no Data\Scenarios
  MapPictureMissing,      // the scenario's "_Color.dds" is not there
  ScenarioFileMissing,    // the scenario's ".scn" is not there
  MapPictureFaulty,       // the map picture is not DXT1
  MapPictureUnreadable,   // the map picture cannot be opened or is shorter than it says
  ScriptUnreadable,       // the script cannot be opened or read
  NotEditable,            // the analysis found no place for the settings
  ScriptChanged,          // the script is not the one analysed any more
  NoPristineCopy,         // no pristine copy is in the backup store, nor can one be made
  SaveFailed,             // the edited script could not be written
  RestoreFailed,          // the pristine copy could not be put back
  FolderNotWritable,      // the scenario folder takes no new files
  ScriptNotListed,        // a name that is no script of the list
  ScriptNameAmbiguous,    // a name that fits more than one script of the list
  GameBusy,               // another program holds the game's lock
  LockFailed,             // the game's lock file cannot be opened
  OutsideGameFolder,      // a script or pristine copy is a link, or lies outside the game folder
  OutOfMemory,            // a step that holds a whole script or picture ran out of memory
  OriginalOlder,          // the script is not edited and newer than its pristine copy
  NoRecord,               // no settings are recorded for the script
  RecordFileSetAside,     // the record of settings was damaged and was set aside
  RecordFileUnwritable,   // the record of settings could not be read or written
  OlderOriginalSetAside,  // a newer original replaced the pristine copy, the older one was kept
};

struct Problem {
  ProblemCode code = ProblemCode::Unspecified;
  // What the player reads, in German. It may name the system's reason where
  // the program's message does ("Datei … kann nicht geöffnet werden. <reason>"),
  // or leave it out ("Stream-Schreibfehler").
  std::string text;
  // What the system said (errno, GetLastError), whether or not `text` names it;
  // empty when the system said nothing.
  std::string systemReason{};

  // Whether `text` says all there is: no reason, or the reason in its words.
  bool textNamesReason() const {
    return systemReason.empty() || text.find(systemReason) != std::string::npos;
  }

  bool operator==(const Problem&) const = default;
};

// The problem as part of another sentence: its text, and the system's reason
// in brackets where the text leaves it out ("Stream-Schreibfehler (Auf dem
// Gerät ist kein Speicherplatz mehr verfügbar)").
inline std::string inSentence(const Problem& problem) {
  if (problem.textNamesReason()) return problem.text;
  return problem.text + " (" + problem.systemReason + ")";
}

// Raised where a step cannot go on: by file, stream and list operations, and
// by the presenter for a problem that ends a handler. The presenter shows it
// in one place; the command-line program prints its text and its reason.
class Error : public std::exception {
 public:
  explicit Error(Problem problem) : m_problem(std::move(problem)) {}
  explicit Error(std::string text, std::string systemReason = {})
      : m_problem{ProblemCode::Unspecified, std::move(text), std::move(systemReason)} {}

  // The player's text.
  const char* what() const noexcept override { return m_problem.text.c_str(); }
  const Problem& problem() const { return m_problem; }
  const std::string& systemReason() const { return m_problem.systemReason; }

 private:
  Problem m_problem;
};

}  // namespace glutwacht
