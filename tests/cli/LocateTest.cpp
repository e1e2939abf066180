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
#ifndef _WIN32
  EXPECT_NE(text.out.find("~/.wine"), std::string::npos) << text.out;
#endif
  const testing::CliResult json = run({"locate", "--json"});
  EXPECT_EQ(json.status, 3);
  EXPECT_TRUE(nlohmann::json::parse(json.out)["gameFolder"].is_null());
}

TEST_F(locate, forget_drops_the_folder_chosen_in_the_window) {
  rememberedFolder = true;
  EXPECT_NE(run({"locate", "--forget"}).err.find("vergessen"), std::string::npos);
  EXPECT_FALSE(rememberedFolder);
  EXPECT_NE(run({"locate", "--forget"}).err.find("kein Spielordner gemerkt"), std::string::npos);
}

}  // namespace
}  // namespace glutwacht
