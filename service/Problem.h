// What went wrong with a game or a script: a stable code for programs, a German text for players.
#pragma once

#include <string>
#include <string_view>

namespace glutwacht {

enum class ProblemCode {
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
};

struct Problem {
  ProblemCode code;
  std::string text;  // as the player reads it
  // The system's words where `text` leaves them out, as the window's
  // "Stream-Schreibfehler" does; the command line shows them on a line of their own.
  std::string systemReason{};

  bool operator==(const Problem&) const = default;
};

// The code as programs read it: "map-picture-missing" and so on. These names
// never change once published.
std::string_view problemId(ProblemCode code);

// The texts the program has always shown for the problems of a game and its companions.
namespace problems {

Problem registryEntryMissing();
Problem scenarioFolderMissing();
Problem mapPictureMissing(std::string_view scriptName);
Problem scenarioFileMissing(std::string_view scriptName);
// Names the map picture with its full path.
Problem mapPictureFaulty(std::string_view mapPicturePath);
// Another program works on the game; `lockFile` is the lock it holds.
Problem gameBusy(std::string_view lockFile);
Problem lockFailed(std::string_view lockFile, std::string_view reason);
Problem outOfMemory(std::string_view scriptName);

}  // namespace problems

}  // namespace glutwacht
