// Analysis and edit of large synthetic scripts: an ordinary one, nearly none of whose lines holds
// a needle, and a flood of signature lines, every one of which does.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "script/ScriptAnalysis.h"
#include "script/ScriptEdit.h"
#include "script/ScriptLineBuffer.h"

namespace glutwacht {
namespace {

// A scenario script of about `megabytes` million characters (bytes on disk, as
// all its characters are ASCII) with CR LF breaks: the run method and three
// event methods at the top and bottom, goal checks in between, much as the
// game's larger scenarios look. Loaded from its bytes, as a script from its file.
ScriptLineBuffer syntheticScript(std::int64_t megabytes) {
  std::string bytes;
  std::int64_t size = 0;
  const auto add = [&](std::string_view line) {
    bytes.append(line).append("\r\n");
    size += static_cast<std::int64_t>(line.size()) + 2;
  };
  for (std::string_view line : {"using System;",
                                "",
                                "public class ScenarioScript",
                                "{",
                                "    IGameInterface game;",
                                "",
                                "    public void Run(object gameInterface)",
                                "    {",
                                "        game = (IGameInterface)gameInterface;",
                                "    }",
                                "",
                                "    public void OnTick(IGameQueryInterface query, int tick)",
                                "    {",
                                "        if (tick % 100 == 0) CheckGoals(query);",
                                "    }",
                                "",
                                "    public void OnBeginScenario(IGameQueryInterface query)",
                                "    {",
                                "        game.ShowMessage(\"Willkommen\");",
                                "    }",
                                ""}) {
    add(line);
  }
  int n = 0;
  while (size < megabytes * 1'000'000) {
    const std::string k = std::to_string(n);
    const std::string goal = std::to_string(n % 8);
    add("    private void CheckGoal" + k + "(IGameQueryInterface query)");
    add("    {");
    add("        // Ziel " + k + ": Bevoelkerung und Vorraete pruefen");
    add("        int wanted = " + k + " * 25 + query.GetDifficulty();");
    add("        if (query.GetPopulation() > wanted && !goals[" + goal + "])");
    add("        {");
    add("            game.ShowMessage(\"Ziel " + k + " erreicht\");");
    add("            goals[" + goal + "] = true;");
    add("        }");
    add("        for (int i = 0; i < 12; ++i) { total += query.GetStock(i); }");
    add("    }");
    add("");
    ++n;
  }
  for (std::string_view line : {"    public void OnScenarioLoad(IGameQueryInterface query)",
                                "    {", "        goals = new bool[8];", "    }", "}"}) {
    add(line);
  }
  ScriptLineBuffer buffer;
  buffer.LoadFromBytes(bytes);
  return buffer;
}

// Every line names OnTick's signature and no brace is near: each line's
// window of ten lines is searched in vain.
ScriptLineBuffer signatureFlood(std::int64_t megabytes) {
  constexpr std::string_view kLine =
      "    // void OnTick(IGameQueryInterface query, int tick) wird unten ersetzt\r\n";
  std::string bytes;
  const auto lines = megabytes * 1'000'000 / static_cast<std::int64_t>(kLine.size());
  for (std::int64_t i = 0; i < lines; ++i) bytes.append(kLine);
  ScriptLineBuffer buffer;
  buffer.LoadFromBytes(bytes);
  return buffer;
}

std::int64_t characters(const ScriptLineBuffer& buffer) {
  std::int64_t total = 0;
  std::u16string line;
  for (int i = 0; i < buffer.Count(); ++i) {
    total += static_cast<std::int64_t>(buffer.Read(i, line).size()) + 2;
  }
  return total;
}

void finish(benchmark::State& state, const ScriptLineBuffer& script) {
  const std::int64_t size = characters(script);
  state.SetComplexityN(size);
  state.SetBytesProcessed(state.iterations() * size);
  state.counters["lines"] = script.Count();
}

void BM_AnalyseScript(benchmark::State& state) {
  const ScriptLineBuffer script = syntheticScript(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(analyseScriptLines(script));
  finish(state, script);
}

void BM_AnalyseSignatureFlood(benchmark::State& state) {
  const ScriptLineBuffer script = signatureFlood(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(analyseScriptLines(script));
  finish(state, script);
}

// The first edit on a fresh copy of the script each time; copying is not timed.
void BM_FirstEdit(benchmark::State& state) {
  const ScriptLineBuffer script = syntheticScript(state.range(0));
  const ScriptAnalysis analysis = analyseScriptLines(script);
  for (auto _ : state) {
    state.PauseTiming();
    ScriptLineBuffer buffer = script;
    state.ResumeTiming();
    const EditOutcome outcome = applySettings(buffer, analysis, {.NoFire = true});
    if (!outcome.applied) state.SkipWithError("first edit refused");
    state.PauseTiming();
    buffer = ScriptLineBuffer();
    state.ResumeTiming();
  }
  finish(state, script);
}

// The whole apply of an edited script as the program runs it: analyse, rewrite.
void BM_AnalyseAndRewrite(benchmark::State& state) {
  ScriptLineBuffer buffer = syntheticScript(state.range(0));
  if (!applySettings(buffer, analyseScriptLines(buffer), {}).applied) {
    state.SkipWithError("first edit refused");
  }
  bool switchedOff = false;
  for (auto _ : state) {
    switchedOff = !switchedOff;
    const EditOutcome outcome =
        applySettings(buffer, analyseScriptLines(buffer), {.NoWeather = switchedOff});
    if (!outcome.applied) state.SkipWithError("rewrite refused");
  }
  finish(state, buffer);
}

// Script sizes in megabytes, up to the largest script worth planning for.
void scriptSizes(benchmark::internal::Benchmark* b) {
  for (int megabytes : {6, 12, 25, 50}) b->Arg(megabytes);
  b->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
}

BENCHMARK(BM_AnalyseScript)->Apply(scriptSizes);
BENCHMARK(BM_AnalyseSignatureFlood)->Apply(scriptSizes);
BENCHMARK(BM_FirstEdit)->Apply(scriptSizes);
BENCHMARK(BM_AnalyseAndRewrite)->Apply(scriptSizes);

}  // namespace
}  // namespace glutwacht
