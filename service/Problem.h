// The names programs read for the problems' codes, and the texts of the problems of a game.
#pragma once

#include <string>
#include <string_view>

#include "platform/Error.h"

namespace glutwacht {

// The code as programs read it: "map-picture-missing" and so on. These names
// never change once published.
std::string_view problemId(ProblemCode code);

// The texts of the problems of a game and its companions.
namespace problems {

Problem registryEntryMissing();
Problem scenarioFolderMissing();
Problem mapPictureMissing(std::string_view scriptName);
Problem scenarioFileMissing(std::string_view scriptName);
// Names the map picture with its full path.
Problem mapPictureFaulty(std::string_view mapPicturePath);
// Another program works on the game; `lockFile` is the lock it holds.
Problem gameBusy(std::string_view lockFile);
// The lock file cannot be opened or locked, for the system's reason.
Problem lockFailed(std::string_view lockFile, std::string_view reason);
Problem outOfMemory(std::string_view scriptName);
// An apply refused: the analysis found no place for the settings (`reason`
// says why), another program wrote the script since it was read, or the edited
// text would not read back as edited with the switches asked for.
Problem notEditable(std::string_view reason);
Problem scriptChanged();
Problem wouldNotReadBack();

}  // namespace problems

}  // namespace glutwacht
