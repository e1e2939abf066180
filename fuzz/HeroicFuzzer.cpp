// Feeds JSON of any bytes to the readers of Heroic's list of installed GOG games and of its
// cache of the GOG library.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "locate/posix/HeroicGames.h"

namespace glutwacht::fuzz {
namespace {

void checkInstalled(std::string_view json) {
  const locate::HeroicInstalled installed = locate::heroicInstalledGames(json);
  require(installed.damage.empty() || installed.games.empty(), "a damaged list names no game");
  for (const locate::HeroicGame& game : installed.games) {
    require(!game.installPath.empty(), "a game is listed with its folder");
  }
  // JSON allows white space around every value; Heroic's files are indented.
  const locate::HeroicInstalled spaced = locate::heroicInstalledGames(" \n" + std::string(json));
  require(spaced.damage.empty() == installed.damage.empty() &&
              spaced.games.size() == installed.games.size(),
          "white space in front changes nothing");
}

void checkTitles(std::string_view json) {
  const locate::HeroicTitles titles = locate::heroicGameTitles(json);
  require(titles.damage.empty() || titles.titles.empty(), "a damaged cache names no title");
  for (const auto& [appName, title] : titles.titles) {
    require(!appName.empty() && !title.empty(), "a title comes with GOG's number of its game");
  }
}

}  // namespace
}  // namespace glutwacht::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view json(reinterpret_cast<const char*>(data), size);
  glutwacht::fuzz::checkInstalled(json);
  glutwacht::fuzz::checkTitles(json);
  return 0;
}
