// The whole round on a copy of the shipped sample game: status, apply, status, restore.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>

#include "CliFixture.h"

namespace glutwacht {
namespace {

class demo_game : public testing::CliTest {};

// A file's lines as bytes; any line break ends a line.
std::vector<std::string> linesOf(std::string_view text) {
  std::vector<std::string> lines(1);
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' || text[i] == '\n') {
      if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      lines.emplace_back();
    } else {
      lines.back() += text[i];
    }
  }
  if (lines.back().empty()) lines.pop_back();
  return lines;
}

bool isInsertedLine(const std::string& line) {
  constexpr std::array<std::string_view, 7> kInserted{
      "private Toolset Tools;", "Tools.Init(game);",  "Tools = new Toolset();",
      "game.SetFireCollapse(",  "game.SetGodEvents(", "game.SetPlagueEvents(",
      "game.SetWeatherActive("};
  return line.starts_with("       ") &&
         std::any_of(kInserted.begin(), kInserted.end(),
                     [&](auto text) { return line.substr(7).starts_with(text); });
}

TEST_F(demo_game, apply_shows_in_status_keeps_the_encoding_and_restore_undoes_it) {
  ASSERT_TRUE(copyDemoGame()) << "no sample game in " << GLUTWACHT_DEMO_GAME;
  const testing::CliResult listing = runOnGame({"status", "--json"});
  ASSERT_EQ(listing.status, 0) << listing.err;
  const nlohmann::json scripts = nlohmann::json::parse(listing.out).at("scripts");
  const auto editable =
      std::find_if(scripts.begin(), scripts.end(), [](const nlohmann::json& script) {
        return script["state"] == "Editable" && script["applicable"] == true;
      });
  ASSERT_NE(editable, scripts.end()) << listing.out;
  const std::string name = (*editable)["script"];
  const std::string original = read(scenario(name));

  const testing::CliResult applied = runOnGame({"apply", "--fire=off", "--weather=off", name});
  ASSERT_EQ(applied.status, 0) << applied.err;

  const testing::CliResult shown = runOnGame({"status", "--json", name});
  const nlohmann::json after = nlohmann::json::parse(shown.out).at("scripts").at(0);
  EXPECT_EQ(after["state"], "Edited");
  EXPECT_EQ(
      after["toggles"],
      (nlohmann::json{{"NoFire", true}, {"NoGod", false}, {"NoPain", false}, {"NoWeather", true}}));
  EXPECT_EQ(after["original"], true);

  const std::string edited = read(scenario(name));
  EXPECT_EQ(edited.starts_with("\xEF\xBB\xBF"), original.starts_with("\xEF\xBB\xBF"));
  std::vector<std::string> editedLines = linesOf(edited);
  const std::vector<std::string> originalLines = linesOf(original);
  EXPECT_EQ(editedLines.size(), originalLines.size() + 16);
  EXPECT_EQ(std::count_if(editedLines.begin(), editedLines.end(), isInsertedLine), 16);
  // Every other line comes back byte for byte, in its place.
  std::erase_if(editedLines, isInsertedLine);
  EXPECT_EQ(editedLines, originalLines);

  const testing::CliResult restored = runOnGame({"restore", name, "--yes"});
  EXPECT_EQ(restored.status, 0) << restored.err;
  EXPECT_EQ(read(scenario(name)), original);
}

}  // namespace
}  // namespace glutwacht
