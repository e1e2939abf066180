// What the game-folder search costs a Steam player with many Proton prefixes,
// each with a registry the size Wine 8 writes (1.7 MB in 8,700 keys).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "locate/GameFolderSearch.h"

namespace glutwacht {
namespace {

namespace fs = std::filesystem;

// A system.reg as Wine 8 writes it for a fresh 64-bit prefix, in size and shape.
std::string systemReg() {
  std::string text =
      "WINE REGISTRY Version 2\n;; All keys relative to REGISTRY\\\\Machine\n\n"
      "#arch=win64\n";
  for (int key = 0; key < 8700; ++key) {
    std::string id = std::to_string(100000000 + key);
    id.insert(0, 1, '{').append("-70DE-11D0-BD40-00A0C911CE86}");
    text.append("\n[Software\\\\Classes\\\\CLSID\\\\")
        .append(id)
        .append("\\\\Instance] 1797351921\n#time=1dd8cb0e16037e2\n\"CLSID\"=\"")
        .append(id)
        .append("\"\n\"FriendlyName\"=\"Video Mixing Renderer 9\"\n");
  }
  return text;
}

// A home folder with Steam and `prefixes` Proton prefixes, none holding the game.
class SteamHome {
 public:
  explicit SteamHome(std::int64_t prefixes)
      : m_home(fs::temp_directory_path() /
               ("glutwacht-bench-" + std::to_string(::getpid()) + "-" + std::to_string(prefixes))) {
    const std::string registry = systemReg();
    const fs::path compatdata = m_home / ".local/share/Steam/steamapps/compatdata";
    for (std::int64_t game = 0; game < prefixes; ++game) {
      const fs::path prefix = compatdata / std::to_string(200000 + game) / "pfx";
      fs::create_directories(prefix / "drive_c");
      fs::create_directories(prefix / "dosdevices");
      fs::create_directory_symlink("../drive_c", prefix / "dosdevices/c:");
      std::ofstream(prefix / "system.reg", std::ios::binary) << registry;
    }
  }
  ~SteamHome() { fs::remove_all(m_home); }
  SteamHome(const SteamHome&) = delete;
  SteamHome& operator=(const SteamHome&) = delete;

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

void BM_SearchWithProtonPrefixes(benchmark::State& state) {
  const SteamHome home(state.range(0));
  const locate::LocationSources sources = home.sources();
  for (auto _ : state) benchmark::DoNotOptimize(locate::searchGameFolder(sources));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SearchWithProtonPrefixes)->Arg(1)->Arg(10)->Arg(50)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace glutwacht
