// The sample game folder shipped with Glutwacht, for trying it without the game.
#pragma once

#include <optional>
#include <string>

#include "platform/FileSystem.h"

namespace glutwacht {

// The shipped sample game: beside the program (<program folder>/demo, as on
// Windows), next to the installed program (<prefix>/share/glutwacht/demo), or,
// for a native build, in the source tree it was built from. Empty when none is there.
std::string findShippedDemoGame();

// A fresh copy of the shipped sample game for one run of a program, removed
// again when the run ends, so that trying Glutwacht leaves nothing behind. The
// copy's folder is one this object made new: a folder that was there before,
// or a copy of another run, is never removed.
class TemporaryDemoGame {
 public:
  // Copies the shipped sample game to a new folder of the system's temporary
  // folder; the shipped copy is never changed. Raises Error when the sample game
  // cannot be found or copied, and then leaves no partial copy behind.
  TemporaryDemoGame();
  // Removes the copy unless remove() did; a failure then goes unreported.
  ~TemporaryDemoGame();
  TemporaryDemoGame(const TemporaryDemoGame&) = delete;
  TemporaryDemoGame& operator=(const TemporaryDemoGame&) = delete;

  // The copy's game folder, ending in a separator.
  const std::string& gameFolder() const { return m_gameFolder; }

  // Where the copy is, for the error stream: players who want to look at the
  // edited files need to know.
  std::string copiedNote() const;

  // Removes the copy with everything the run changed or added in it, and says
  // so, or why part of it stayed. What was put in the copy's place (a link to
  // another folder) is removed, never followed.
  std::string removeWithNote();

 private:
  std::optional<Problem> remove();

  std::string m_folder;      // the folder made for the copy; empty once removed
  std::string m_gameFolder;  // m_folder with a final separator
};

}  // namespace glutwacht
