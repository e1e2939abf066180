// One apply of a 50 MB script step by step (load, analyse, edit, save), each beside its floor:
// reading the file, copying the text in memory, writing and flushing the same bytes.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/FileSystem.h"
#include "script/ScriptAnalysis.h"
#include "script/ScriptEdit.h"
#include "script/ScriptLineBuffer.h"

namespace glutwacht {
namespace {

// A UTF-8 scenario script of 50 MB with the four anchors, German comments and CR LF breaks.
std::string scriptBytes() {
  std::string text =
      "\xEF\xBB\xBFusing System;\r\n\r\npublic class Gross\r\n{\r\n"
      "    public void Run(object gameInterface)\r\n    {\r\n    }\r\n"
      "    public void OnTick(IGameQueryInterface query, int tick)\r\n    {\r\n    }\r\n"
      "    public void OnBeginScenario(IGameQueryInterface query)\r\n    {\r\n    }\r\n";
  for (int k = 0; text.size() < 50'000'000; ++k) {
    const std::string n = std::to_string(k);
    text += "    private void CheckGoal" + n + "(IGameQueryInterface query)\r\n    {\r\n";
    text += "        // Ziel " + n +
            ": Bev\xC3\xB6lkerung und Vorr\xC3\xA4te pr\xC3\xBC"
            "fen\r\n";
    text += "        if (query.GetPopulation() > " + n + " * 25) game.ShowMessage(\"Ziel\");\r\n";
    text += "        for (int i = 0; i < 12; ++i) { total += query.GetStock(i); }\r\n    }\r\n\r\n";
  }
  text += "    public void OnScenarioLoad(IGameQueryInterface query)\r\n    {\r\n    }\r\n}\r\n";
  return text;
}

struct Script {
  std::string bytes = scriptBytes();
  std::string path = (std::filesystem::temp_directory_path() / "glutwacht-path-bench.cs").string();
  Script() {
    std::ofstream(path, std::ios::binary)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  ~Script() { std::filesystem::remove(path); }
};

const Script& script() {
  static const Script made;
  return made;
}

void done(benchmark::State& state) {
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(script().bytes.size()));
}

// Floor of loading: reading the file in the pieces the buffer reads it in.
void ReadFloor(benchmark::State& state) {
  script();  // made before the timing starts
  std::vector<char> piece(std::size_t{1} << 18);
  for (auto _ : state) {
    platform::SequentialFile file(script().path);
    while (file.read(piece) > 0) benchmark::DoNotOptimize(piece.data());
  }
  done(state);
}

void LoadFromFile(benchmark::State& state) {
  script();
  ScriptLineBuffer buffer;
  for (auto _ : state) {
    buffer.LoadFromFile(script().path);
    benchmark::DoNotOptimize(buffer.Count());
  }
  done(state);
}

// What status does: read and analyse, keeping no text.
void AnalyseFile(benchmark::State& state) {
  script();
  for (auto _ : state) benchmark::DoNotOptimize(analyseScriptFile(script().path));
  done(state);
}

// Floor of the analysis: copying the loaded text once, as memcpy does.
void CopyTextFloor(benchmark::State& state) {
  ScriptLineBuffer buffer;
  buffer.LoadFromFile(script().path);
  const std::u16string text = buffer.Text();
  std::u16string copy(text.size(), u'\0');
  for (auto _ : state) {
    std::memcpy(copy.data(), text.data(), text.size() * sizeof(char16_t));
    benchmark::ClobberMemory();
  }
  done(state);
}

void Analyse(benchmark::State& state) {
  ScriptLineBuffer buffer;
  buffer.LoadFromFile(script().path);
  for (auto _ : state) benchmark::DoNotOptimize(analyseScriptLines(buffer));
  done(state);
}

// The first edit on a fresh load each time, with its self-check; the load is not
// timed. A few iterations: the edit takes microseconds, the load it waits for
// tens of milliseconds.
void FirstEdit(benchmark::State& state) {
  ScriptLineBuffer buffer;
  for (auto _ : state) {
    state.PauseTiming();
    buffer.LoadFromFile(script().path);
    const ScriptAnalysis analysis = analyseScriptLines(buffer);
    state.ResumeTiming();
    if (!applySettings(buffer, analysis, {.NoFire = true}).applied) {
      state.SkipWithError("first edit refused");
    }
  }
  done(state);
}

// Floor of encoding: copying the file's bytes once.
void CopyBytesFloor(benchmark::State& state) {
  std::string copy(script().bytes.size(), '\0');
  for (auto _ : state) {
    std::memcpy(copy.data(), script().bytes.data(), copy.size());
    benchmark::ClobberMemory();
  }
  done(state);
}

void SaveToBytes(benchmark::State& state) {
  ScriptLineBuffer buffer;
  buffer.LoadFromFile(script().path);
  for (auto _ : state) benchmark::DoNotOptimize(buffer.SaveToBytes());
  done(state);
}

// Floor of saving: the same bytes written to a new file, flushed and renamed.
void WriteFloor(benchmark::State& state) {
  script();
  const std::string path = script().path + ".floor";
  for (auto _ : state) platform::writeFileAtomically(path, script().bytes);
  std::filesystem::remove(path);
  done(state);
}

void SaveToFile(benchmark::State& state) {
  ScriptLineBuffer buffer;
  buffer.LoadFromFile(script().path);
  const std::string path = script().path + ".saved";
  for (auto _ : state) buffer.SaveToFile(path);
  std::filesystem::remove(path);
  done(state);
}

BENCHMARK(ReadFloor)->Unit(benchmark::kMillisecond);
BENCHMARK(LoadFromFile)->Unit(benchmark::kMillisecond);
BENCHMARK(AnalyseFile)->Unit(benchmark::kMillisecond);
BENCHMARK(CopyTextFloor)->Unit(benchmark::kMillisecond);
BENCHMARK(Analyse)->Unit(benchmark::kMicrosecond);
BENCHMARK(FirstEdit)->Unit(benchmark::kMicrosecond)->Iterations(20);
BENCHMARK(CopyBytesFloor)->Unit(benchmark::kMillisecond);
BENCHMARK(SaveToBytes)->Unit(benchmark::kMillisecond);
BENCHMARK(WriteFloor)->Unit(benchmark::kMillisecond);
BENCHMARK(SaveToFile)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace glutwacht
