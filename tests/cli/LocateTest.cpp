// The locate command: every place searched, the folder used, and forgetting the player's choice.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "CliFixture.h"

namespace glutwacht {
namespace {

class locate : public testing::CliTest {};

TEST_F(locate, names_every_place_and_the_folder_used) {
  registryEntry = gameFolder;
  const testing::CliResult result = run({"--game-folder", path("Leer"), "locate"});
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_NE(result.out.find("1. Registryeintrag: " + path("Leer")), std::string::npos)
      << result.out;
  EXPECT_NE(result.out.find("2. Registryeintrag: " + gameFolder + "  <- wird benutzt"),
            std::string::npos)
      << result.out;
  EXPECT_NE(result.out.find("Spielordner: " + gameFolder), std::string::npos) << result.out;

  const testing::CliResult json = run({"locate", "--json"});
  const nlohmann::json document = nlohmann::json::parse(json.out);
  EXPECT_EQ(document["schema"], 1);
  EXPECT_EQ(document["chosen"], 0);
  EXPECT_EQ(document["gameFolder"], gameFolder);
  EXPECT_EQ(document["candidates"][0]["holdsScenarioFolder"], true);
}

TEST_F(locate, nothing_found_is_status_three) {
  const testing::CliResult text = run({"locate"});
  EXPECT_EQ(text.status, 3);
  EXPECT_NE(text.out.find("das Spiel wurde nicht gefunden"), std::string::npos) << text.out;
  // What to do next: name the folder, or choose it in the window.
  EXPECT_NE(text.out.find("glutwacht-cli --game-folder ORDNER"), std::string::npos) << text.out;
  EXPECT_NE(text.out.find("im Fenster"), std::string::npos) << text.out;
  // locate is where every place is listed: it does not send the player to itself.
  EXPECT_EQ(text.out.find("glutwacht-cli locate"), std::string::npos) << text.out;
  const testing::CliResult json = run({"locate", "--json"});
  EXPECT_EQ(json.status, 3);
  EXPECT_TRUE(nlohmann::json::parse(json.out)["gameFolder"].is_null());
}

TEST_F(locate, lists_the_places_this_system_lacks_one_by_one) {
  absentPlaces = {{"Wine-Präfix", "/home/anna/.wine"}, {"Steam-Ordner", "/home/anna/.steam/steam"}};
  const testing::CliResult text = run({"locate"});
  EXPECT_NE(text.out.find("nicht vorhanden:\n  - Wine-Präfix: /home/anna/.wine\n"
                          "  - Steam-Ordner: /home/anna/.steam/steam\n"),
            std::string::npos)
      << text.out;
  const nlohmann::json document = nlohmann::json::parse(run({"locate", "--json"}).out);
  EXPECT_EQ(document["absent"][1]["place"], "Steam-Ordner");
  EXPECT_EQ(document["absent"][1]["folder"], "/home/anna/.steam/steam");

  // Other commands that miss the game keep to the places that exist and point to locate.
  const testing::CliResult status = run({"status"});
  EXPECT_EQ(status.status, 3);
  EXPECT_EQ(status.err.find("/home/anna/.wine"), std::string::npos) << status.err;
  EXPECT_NE(status.err.find("Jede gesuchte Stelle zeigt: glutwacht-cli locate"), std::string::npos)
      << status.err;
#ifndef _WIN32
  EXPECT_NE(status.err.find("~/.wine"), std::string::npos) << status.err;
#endif
}

TEST_F(locate, forget_drops_the_folder_chosen_in_the_window) {
  rememberedFolder = true;
  EXPECT_NE(run({"locate", "--forget"}).err.find("vergessen"), std::string::npos);
  EXPECT_FALSE(rememberedFolder);
  EXPECT_NE(run({"locate", "--forget"}).err.find("kein Spielordner gemerkt"), std::string::npos);
}

}  // namespace
}  // namespace glutwacht
