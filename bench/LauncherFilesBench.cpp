// What the game-folder search costs on launcher files far larger than any launcher writes: a
// Wine registry with tens of thousands of uninstall entries, a Steam library list of 100,000
// libraries, Heroic lists of 100,000 games, 30,000 Proton prefixes. Each must grow linearly.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "locate/GameFolderSearch.h"

namespace glutwacht {
namespace {

namespace fs = std::filesystem;

// A home folder of its own, filled by `fill`, removed at the end.
class Home {
 public:
  Home(const std::string& name, const std::function<void(const fs::path&)>& fill)
      : m_home(fs::temp_directory_path() /
               ("glutwacht-bench-" + std::to_string(::getpid()) + "-" + name)) {
    fs::create_directories(m_home);
    fill(m_home);
  }
  ~Home() { fs::remove_all(m_home); }
  Home(const Home&) = delete;
  Home& operator=(const Home&) = delete;

  locate::LocationSources sources() const {
    return {.gameFolderOption = {},
            .rememberedFolder = {},
            .rememberedNote = {},
            .home = m_home.string(),
            .variable = [](std::string_view) { return std::string(); },
            .registry = nullptr};
  }

 private:
  fs::path m_home;
};

void writeFile(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
}

// ~/.wine/system.reg with `entries` uninstall entries, each named like the game.
void wineRegistry(const fs::path& home, std::int64_t entries) {
  std::string text =
      "WINE REGISTRY Version 2\n;; All keys relative to \\\\Machine\n\n#arch=win32\n";
  for (std::int64_t entry = 0; entry < entries; ++entry) {
    const std::string id = std::to_string(entry);
    text.append("\n[Software\\\\Microsoft\\\\Windows\\\\CurrentVersion\\\\Uninstall\\\\Spiel")
        .append(id)
        .append("] 1797351921\n\"DisplayName\"=\"Caesar IV ")
        .append(id)
        .append("\"\n\"InstallLocation\"=\"C:\\\\Spiele\\\\C4-")
        .append(id)
        .append("\"\n");
  }
  writeFile(home / ".wine/system.reg", text);
  fs::create_directories(home / ".wine/drive_c");
}

// Steam's libraryfolders.vdf naming `libraries` libraries, none of them there.
void steamLibraries(const fs::path& home, std::int64_t libraries) {
  std::string text = "\"libraryfolders\"\n{\n";
  for (std::int64_t library = 0; library < libraries; ++library) {
    const std::string id = std::to_string(library);
    text.append("\t\"").append(id).append("\"\n\t{\n\t\t\"path\"\t\t\"/nirgends/bibliothek-");
    text.append(id).append("\"\n\t}\n");
  }
  writeFile(home / ".local/share/Steam/steamapps/libraryfolders.vdf", text.append("}\n"));
}

// Heroic's list of `games` installed GOG games and its cache of their titles.
void heroicLists(const fs::path& home, std::int64_t games) {
  std::string installed = "{\"installed\":[";
  std::string library = "{\"games\":[";
  for (std::int64_t game = 0; game < games; ++game) {
    const std::string id = std::to_string(1000000 + game);
    const char* comma = game == 0 ? "" : ",";
    installed.append(comma).append("{\"appName\":\"").append(id);
    installed.append("\",\"install_path\":\"/spiele/gog/").append(id).append("\"}");
    library.append(comma).append("{\"app_name\":\"").append(id);
    library.append("\",\"title\":\"Spiel ").append(id).append("\"}");
  }
  writeFile(home / ".config/heroic/gog_store/installed.json", installed.append("]}"));
  writeFile(home / ".config/heroic/store_cache/gog_library.json", library.append("]}"));
}

// `prefixes` Proton prefixes in Steam's own library, each without a registry.
void protonPrefixes(const fs::path& home, std::int64_t prefixes) {
  const fs::path compatdata = home / ".local/share/Steam/steamapps/compatdata";
  for (std::int64_t game = 0; game < prefixes; ++game) {
    fs::create_directories(compatdata / std::to_string(200000 + game) / "pfx");
  }
}

void search(benchmark::State& state, const Home& home) {
  const locate::LocationSources sources = home.sources();
  for (auto _ : state) benchmark::DoNotOptimize(locate::searchGameFolder(sources));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_WineUninstallEntries(benchmark::State& state) {
  const Home home("wine", [&](const fs::path& at) { wineRegistry(at, state.range(0)); });
  search(state, home);
}
BENCHMARK(BM_WineUninstallEntries)->Arg(40000)->Arg(200000)->Unit(benchmark::kMillisecond);

void BM_SteamLibraries(benchmark::State& state) {
  const Home home("steam", [&](const fs::path& at) { steamLibraries(at, state.range(0)); });
  search(state, home);
}
BENCHMARK(BM_SteamLibraries)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_HeroicGames(benchmark::State& state) {
  const Home home("heroic", [&](const fs::path& at) { heroicLists(at, state.range(0)); });
  search(state, home);
}
BENCHMARK(BM_HeroicGames)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_ProtonPrefixes(benchmark::State& state) {
  const Home home("proton", [&](const fs::path& at) { protonPrefixes(at, state.range(0)); });
  search(state, home);
}
BENCHMARK(BM_ProtonPrefixes)->Arg(30000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace glutwacht
