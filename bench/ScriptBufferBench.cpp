// How loading and saving a script scales with its size, and what Count and Get cost.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "script/ScriptLineBuffer.h"

namespace glutwacht {
namespace {

constexpr std::int64_t kMiB = 1 << 20;

// Lines as the game's scripts hold them, with the umlauts of German comments.
constexpr std::string_view kLines[] = {
    "\tpublic override void OnTick(float dt)\r\n",
    "\t{\r\n",
    "\t\t// Gef\xC3\xA4hrliche Ereignisse f\xC3\xBCr die Stadt \xE2\x80\x93 nur einmal\r\n",
    "\t\tgame.SetFireCollapse(true);\r\n",
    "\t\tif (game.GetPopulation() > 5000 && !m_triggered) { m_triggered = true; }\r\n",
    "\t}\r\n",
    "\r\n",
};

// A UTF-8 script of at least `size` bytes, then written in `encoding`.
const std::string& script(ScriptEncoding encoding, std::int64_t size) {
  static std::map<std::pair<ScriptEncoding, std::int64_t>, std::string> cache;
  std::string& bytes = cache[{encoding, size}];
  if (bytes.empty()) {
    std::string utf8 = "\xEF\xBB\xBF";
    while (static_cast<std::int64_t>(utf8.size()) < size) {
      for (const std::string_view line : kLines) utf8 += line;
    }
    ScriptLineBuffer buffer;
    buffer.LoadFromBytes(utf8);
    const std::u16string text = buffer.Text();
    bytes = encodeScript(text, encoding);
  }
  return bytes;
}

ScriptEncoding encodingOf(const benchmark::State& state) {
  return static_cast<ScriptEncoding>(state.range(0));
}

void LoadFromBytes(benchmark::State& state) {
  const std::string& bytes = script(encodingOf(state), state.range(1));
  for (auto _ : state) {
    ScriptLineBuffer buffer;
    buffer.LoadFromBytes(bytes);
    benchmark::DoNotOptimize(buffer.Count());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
}

void SaveToBytes(benchmark::State& state) {
  const std::string& bytes = script(encodingOf(state), state.range(1));
  ScriptLineBuffer buffer;
  buffer.LoadFromBytes(bytes);
  for (auto _ : state) {
    const std::string saved = buffer.SaveToBytes();
    benchmark::DoNotOptimize(saved.data());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
}

std::string benchFile() {
  return (std::filesystem::temp_directory_path() / "glutwacht-bench.cs").string();
}

void LoadFromFile(benchmark::State& state) {
  const std::string& bytes = script(encodingOf(state), state.range(1));
  const std::string path = benchFile();
  std::ofstream(path, std::ios::binary)
      .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  for (auto _ : state) {
    ScriptLineBuffer buffer;
    buffer.LoadFromFile(path);
    benchmark::DoNotOptimize(buffer.Count());
  }
  std::filesystem::remove(path);
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
}

// Includes flushing the file to disk before it replaces the old one.
void SaveToFile(benchmark::State& state) {
  const std::string& bytes = script(encodingOf(state), state.range(1));
  const std::string path = benchFile();
  ScriptLineBuffer buffer;
  buffer.LoadFromBytes(bytes);
  for (auto _ : state) buffer.SaveToFile(path);
  std::filesystem::remove(path);
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
}

// Reads every line of a window as the analysis does; the cost must not grow with the script.
void CountAndGet(benchmark::State& state) {
  ScriptLineBuffer buffer;
  buffer.LoadFromBytes(script(ScriptEncoding::Utf8, state.range(0)));
  const int count = buffer.Count();
  int i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(buffer.Get(i).size() + static_cast<std::size_t>(buffer.Count()));
    i = (i + 7919) % count;
  }
}

// Above glibc's largest mmap threshold (32 MB) every load and save takes fresh
// pages from the system, and in some virtual machines their first touch costs
// more than the work itself. To see the code's own cost, keep freed memory:
// GLIBC_TUNABLES=glibc.malloc.mmap_threshold=4294967295:glibc.malloc.trim_threshold=4294967295
void sizes(benchmark::internal::Benchmark* bench, bool withEveryEncoding) {
  bench->Unit(benchmark::kMillisecond)->ArgNames({"encoding", "bytes"});
  for (const ScriptEncoding encoding :
       {ScriptEncoding::Utf8, ScriptEncoding::Ansi, ScriptEncoding::Utf16LE}) {
    for (const std::int64_t size : {1 * kMiB, 5 * kMiB, 20 * kMiB, 50 * kMiB}) {
      bench->Args({static_cast<std::int64_t>(encoding), size});
    }
    if (!withEveryEncoding) break;
  }
}

BENCHMARK(LoadFromBytes)->Apply([](auto* bench) { sizes(bench, true); });
BENCHMARK(SaveToBytes)->Apply([](auto* bench) { sizes(bench, true); });
BENCHMARK(LoadFromFile)->Apply([](auto* bench) { sizes(bench, false); });
BENCHMARK(SaveToFile)->Apply([](auto* bench) { sizes(bench, false); });
BENCHMARK(CountAndGet)->Arg(1 * kMiB)->Arg(50 * kMiB);

}  // namespace
}  // namespace glutwacht
