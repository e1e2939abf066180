// The sample game folder shipped with Glutwacht, for trying it without the game.
#pragma once

#include <string>

namespace glutwacht {

// The shipped sample game: beside the program (<program folder>/demo, as on
// Windows), next to the installed program (<prefix>/share/glutwacht/demo), or,
// for a native build, in the source tree it was built from. Empty when none is there.
std::string findShippedDemoGame();

// Copies the shipped sample game to a fresh folder and returns that folder,
// ending in a separator; the shipped copy is never changed. Raises Error when
// the sample game cannot be found or copied.
std::string prepareDemoGame();

}  // namespace glutwacht
