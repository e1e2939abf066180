// Speed of the DXT1 map preview decoder, set against merely filling the same pixels with memset.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "preview/Dxt1Decoder.h"
#include "preview/Dxt1Kernels.h"

namespace {

using glutwacht::decodeDxt1Blocks;
using glutwacht::LoadDxt1Image;

// Processor time of this process: other programs on a shared machine stretch
// the wall-clock time of a memory-bound loop far more than its processor time.
double cpuSeconds() {
  // Only the difference between two calls means anything, as the clock's starting point is
  // arbitrary.
  return static_cast<double>(std::clock()) / CLOCKS_PER_SEC;
}

struct Size {
  int width;
  int height;
};

// Square maps of the sizes pictures come in, and one with partial edge blocks.
constexpr std::array kSizes = {Size{512, 512}, Size{1024, 1024}, Size{2048, 2048}, Size{4096, 4096},
                               Size{2050, 1030}};

enum class DataSet { natural, random };

const char* nameOf(DataSet set) {
  return set == DataSet::natural ? "natural" : "random";
}

std::size_t pixelsOf(Size size) {
  return static_cast<std::size_t>(size.width) * static_cast<std::size_t>(size.height);
}

// Counts whole blocks only, rounding both sides down: 2050x1030 gives 512 * 257 = 131584 blocks,
// and the last two columns and rows have none. The loops in encodeDxt1 must stop at the same
// limits.
std::size_t blockCountOf(Size size) {
  return static_cast<std::size_t>(size.width / 4) * static_cast<std::size_t>(size.height / 4);
}

// ---- A natural-looking picture: smooth noise terrain coloured like a map ----

float latticeValue(int x, int y, std::uint32_t octave) {
  // Unsigned arithmetic wraps, so any x, y and octave mix to the same value on each call without a
  // table. The low 24 bits are then scaled to 0 to 1, both ends included.
  std::uint32_t h = static_cast<std::uint32_t>(x) * 0x8da6b343u ^
                    static_cast<std::uint32_t>(y) * 0xd8163841u ^ octave * 0xcb1ab31fu;
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  h ^= h >> 15;
  return static_cast<float>(h & 0xffffff) / float{0xffffff};
}

float smoothNoise(float x, float y, std::uint32_t octave) {
  const int x0 = static_cast<int>(std::floor(x));
  const int y0 = static_cast<int>(std::floor(y));
  // The fade curve is level at 0 and 1, so neighbouring lattice cells meet without a visible
  // crease. At whole coordinates u and v are 0 and the result is the lattice value itself.
  const auto fade = [](float t) { return t * t * (3 - 2 * t); };
  const float u = fade(x - static_cast<float>(x0));
  const float v = fade(y - static_cast<float>(y0));
  const float top = std::lerp(latticeValue(x0, y0, octave), latticeValue(x0 + 1, y0, octave), u);
  const float bottom =
      std::lerp(latticeValue(x0, y0 + 1, octave), latticeValue(x0 + 1, y0 + 1, octave), u);
  return std::lerp(top, bottom, v);
}

// Channels run from 0 to 255 but stay fractional, so that blending and grain are cut to whole
// numbers once, when terrainPicture stores them.
struct Colour {
  float red, green, blue;
};

// Finds the first stop at or above the height and blends from the stop before it. For 0.44 that is
// the stop at 0.46: t = (0.44 - 0.42) / 0.04 = 0.5, giving about red 120, green 137.5, blue 145.
Colour terrainColour(float height) {
  struct Stop {
    float height;
    Colour colour;
  };
  // Heights must rise strictly from stop to stop, because the blend divides by the distance
  // between neighbours.
  constexpr std::array<Stop, 7> kRamp = {{{0.00f, {20, 40, 110}},
                                          {0.42f, {40, 90, 160}},
                                          {0.46f, {200, 185, 130}},
                                          {0.52f, {110, 150, 60}},
                                          {0.68f, {50, 100, 40}},
                                          {0.80f, {120, 110, 100}},
                                          {1.00f, {240, 240, 245}}}};
  for (std::size_t i = 1; i < kRamp.size(); ++i) {
    // The last stop also takes heights above it, and the clamp of t then gives its plain colour.
    if (height <= kRamp[i].height || i + 1 == kRamp.size()) {
      const float t = std::clamp(
          (height - kRamp[i - 1].height) / (kRamp[i].height - kRamp[i - 1].height), 0.0f, 1.0f);
      const Colour& a = kRamp[i - 1].colour;
      const Colour& b = kRamp[i].colour;
      return {std::lerp(a.red, b.red, t), std::lerp(a.green, b.green, t),
              std::lerp(a.blue, b.blue, t)};
    }
  }
  return kRamp.back().colour;
}

// Red, green, blue per pixel.
std::vector<std::uint8_t> terrainPicture(Size size) {
  std::vector<std::uint8_t> rgb(pixelsOf(size) * 3);
  std::size_t at = 0;
  for (int y = 0; y < size.height; ++y) {
    for (int x = 0; x < size.width; ++x) {
      float height = 0;
      float amplitude = 0.5f;
      float period = 256;
      // Each octave has half the amplitude and half the period of the one before: 0.5 over 256
      // pixels down to 0.03125 over 16.
      for (std::uint32_t octave = 0; octave < 5; ++octave, amplitude /= 2, period /= 2) {
        height += amplitude * smoothNoise(static_cast<float>(x) / period,
                                          static_cast<float>(y) / period, octave);
      }
      // The five amplitudes add up to 0.96875, so dividing by 0.97 stretches the sum over nearly
      // the whole ramp without passing 1. A change in the number of octaves needs a new divisor.
      const Colour c = terrainColour(height / 0.97f);
      // One grain value from -4 to 4 shifts all three channels of a pixel alike. Octave number 99
      // keeps it apart from the terrain's octaves 0 to 4.
      const float grain = 8 * (latticeValue(x, y, 99) - 0.5f);
      for (const float channel : {c.red, c.green, c.blue}) {
        // The clamp has to come before the cast: grain can push a channel below 0 or above 255,
        // which a byte cannot hold.
        rgb[at++] = static_cast<std::uint8_t>(std::clamp(channel + grain, 0.0f, 255.0f));
      }
    }
  }
  return rgb;
}

// Adding 127 before the division rounds to the nearest step: red 120 gives 3847 / 255 = 15, where
// plain division would give 14. Channels must lie in 0 to 255, or their bits run into the
// neighbouring field.
std::uint16_t to565(int red, int green, int blue) {
  return static_cast<std::uint16_t>((red * 31 + 127) / 255 << 11 | (green * 63 + 127) / 255 << 5 |
                                    (blue * 31 + 127) / 255);
}

// Widens each field back to 0 to 255, rounding down: a red of 15 becomes 123, and the full 31
// becomes 255.
std::array<int, 3> from565(std::uint16_t c) {
  return {(c >> 11) * 255 / 31, ((c >> 5) & 63) * 255 / 63, (c & 31) * 255 / 31};
}

void appendBlock(std::vector<std::uint8_t>& out, std::uint16_t c0, std::uint16_t c1,
                 std::uint32_t indices) {
  // Writes eight bytes, lowest byte first whatever the machine's own byte order: c0 = 0x1234 and
  // c1 = 0xABCD come out as 34 12 CD AB, followed by the four index bytes.
  for (const std::uint32_t value : {std::uint32_t{c0} | std::uint32_t{c1} << 16, indices}) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
  }
}

// A plain encoder: the block's bounding-box corners as the two colours, each
// pixel the nearest of the four entries. Flat blocks come out as equal colours,
// which the decoder takes as three-colour blocks.
std::vector<std::uint8_t> encodeDxt1(const std::vector<std::uint8_t>& rgb, Size size) {
  std::vector<std::uint8_t> out;
  out.reserve(blockCountOf(size) * 8);
  const auto pixel = [&](int x, int y, int channel) {
    return static_cast<int>(
        rgb[(static_cast<std::size_t>(y) * static_cast<std::size_t>(size.width) +
             static_cast<std::size_t>(x)) *
                3 +
            static_cast<std::size_t>(channel)]);
  };
  for (int by = 0; by + 4 <= size.height; by += 4) {
    for (int bx = 0; bx + 4 <= size.width; bx += 4) {
      // The bounds start crossed over, so the block's first pixel sets both.
      std::array<int, 3> low = {255, 255, 255};
      std::array<int, 3> high = {0, 0, 0};
      for (int y = by; y < by + 4; ++y) {
        for (int x = bx; x < bx + 4; ++x) {
          for (int c = 0; c < 3; ++c) {
            low[static_cast<std::size_t>(c)] =
                std::min(low[static_cast<std::size_t>(c)], pixel(x, y, c));
            high[static_cast<std::size_t>(c)] =
                std::max(high[static_cast<std::size_t>(c)], pixel(x, y, c));
          }
        }
      }
      std::uint16_t c0 = to565(high[0], high[1], high[2]);
      std::uint16_t c1 = to565(low[0], low[1], low[2]);
      if (c0 < c1) std::swap(c0, c1);
      // In a flat block the indices stay 0, so all sixteen pixels take the first colour and the
      // search for the nearest entry is skipped.
      std::uint32_t indices = 0;
      if (c0 != c1) {
        const auto e0 = from565(c0);
        const auto e1 = from565(c1);
        std::array<std::array<int, 3>, 4> entries{e0, e1, e0, e1};
        for (std::size_t c = 0; c < 3; ++c) {
          // The two mixed entries lie a third and two thirds of the way from e0 to e1: 240 and 60
          // give 180 and 120. They must keep this order, as the entry's number is what goes into
          // the block.
          entries[2][c] = (2 * e0[c] + e1[c]) / 3;
          entries[3][c] = (e0[c] + 2 * e1[c]) / 3;
        }
        for (int y = 0; y < 4; ++y) {
          for (int x = 0; x < 4; ++x) {
            std::uint32_t best = 0;
            // Larger than any possible distance, which is at most 3 * 255 * 255 = 195075, so entry
            // 0 is taken first. On a tie the lower entry stays.
            int bestDistance = 1 << 30;
            for (std::uint32_t e = 0; e < 4; ++e) {
              int distance = 0;
              for (std::size_t c = 0; c < 3; ++c) {
                const int d = pixel(bx + x, by + y, static_cast<int>(c)) - entries[e][c];
                distance += d * d;
              }
              if (distance < bestDistance) {
                bestDistance = distance;
                best = e;
              }
            }
            // Two bits per pixel, row by row from the lowest bits: x = 2, y = 1 is pixel 6 and
            // fills bits 12 and 13.
            indices |= best << (2 * (4 * y + x));
          }
        }
      }
      appendBlock(out, c0, c1, indices);
    }
  }
  return out;
}

// Uniform random blocks, half of them, at random places, three-colour ones.
std::vector<std::uint8_t> randomBlocks(Size size) {
  // The fixed seed gives the same blocks in each run, so that results can be compared. Adding,
  // dropping or reordering a draw changes all blocks after it.
  std::mt19937 random(20240601);
  std::vector<std::uint8_t> out;
  out.reserve(blockCountOf(size) * 8);
  for (std::size_t i = 0; i < blockCountOf(size); ++i) {
    auto c0 = static_cast<std::uint16_t>(random());
    auto c1 = static_cast<std::uint16_t>(random());
    const bool fourColours = (random() & 1) != 0;
    // The order of the two colours selects the block's kind: c0 > c1 means four colours, otherwise
    // three. With 5 and 9 drawn for a four-colour block, the swap makes them 9 and 5; equal
    // colours already fit a three-colour block.
    if ((c0 > c1) != fourColours) std::swap(c0, c1);
    if (fourColours && c0 == c1) c0 = static_cast<std::uint16_t>(c1 + 1);  // c1 < 65535 here
    appendBlock(out, c0, c1, static_cast<std::uint32_t>(random()));
  }
  return out;
}

const std::vector<std::uint8_t>& blocksFor(DataSet set, Size size) {
  // Kept for the whole run, because the library may call a benchmark several times to settle its
  // iteration count and building the blocks is slow. Later insertions into a map do not move its
  // elements, so references handed out earlier stay valid. There is no lock: calls must not
  // overlap.
  static std::map<std::tuple<DataSet, int, int>, std::vector<std::uint8_t>> made;
  auto& blocks = made[{set, size.width, size.height}];
  if (blocks.empty()) {
    blocks = set == DataSet::natural ? encodeDxt1(terrainPicture(size), size) : randomBlocks(size);
  }
  return blocks;
}

// ---- The floor: filling the output with memset, timed in the same run ----

void fillOnce(std::vector<std::uint8_t>& buffer, int value) {
  std::memset(buffer.data(), value, buffer.size());
  // Nothing reads the buffer afterwards, so without these two barriers the compiler could drop the
  // memset and the floor would measure nothing.
  benchmark::DoNotOptimize(buffer.data());
  benchmark::ClobberMemory();
}

// Processor seconds one memset of `buffer` takes: the mean over a tenth of a second.
double floorSeconds(std::vector<std::uint8_t>& buffer) {
  std::size_t rounds = 0;
  const double start = cpuSeconds();
  double spent = 0;
  // The body runs at least once, so the division below never sees zero rounds.
  do {
    fillOnce(buffer, static_cast<int>(rounds++ & 0x7f));
    spent = cpuSeconds() - start;
  } while (spent < 0.1);
  return spent / static_cast<double>(rounds);
}

// Runs `loop` (the timed part of a benchmark) between two timings of a memset of
// the picture's pixels, and reports pixels per second and x_floor: processor
// time per call over that of the memset. The faster of the two memset timings
// counts, so that a spell of load from other programs cannot flatter the ratio.
template <typename Loop>
void runAgainstFloor(benchmark::State& state, Size size, Loop loop) {
  // Three bytes per pixel, the same size as the decoder's output, so both sides of the ratio write
  // equally much memory.
  std::vector<std::uint8_t> floorBuffer(pixelsOf(size) * 3, 1);
  const double floorBefore = floorSeconds(floorBuffer);
  const double start = cpuSeconds();
  loop();
  const double spent = cpuSeconds() - start;
  // The second timing runs here, after the loop. Neither falls inside the library's own timed
  // loop, so the times it reports leave them out.
  const double floor = std::min(floorBefore, floorSeconds(floorBuffer));
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(pixelsOf(size)));
  // For example, 100 iterations in 0.5 seconds are 5 ms a call; against a memset of 1 ms, x_floor
  // is 5.
  state.counters["x_floor"] = spent / static_cast<double>(state.iterations()) / floor;
}

void floorMemset(benchmark::State& state, Size size) {
  std::vector<std::uint8_t> buffer(pixelsOf(size) * 3, 1);
  int value = 0;
  for (auto _ : state) fillOnce(buffer, value++ & 0x7f);
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(pixelsOf(size)));
}

// ---- The decoder ----

void decode(benchmark::State& state, DataSet set, Size size) {
  const std::vector<std::uint8_t>& blocks = blocksFor(set, size);
  std::vector<std::uint8_t> bgr(pixelsOf(size) * 3, 0);
  // One call outside the timing takes the costs of a first run, such as cold caches.
  decodeDxt1Blocks(blocks, size.width, size.height, bgr);
  runAgainstFloor(state, size, [&] {
    for (auto _ : state) {
      decodeDxt1Blocks(blocks, size.width, size.height, bgr);
      benchmark::DoNotOptimize(bgr.data());
      benchmark::ClobberMemory();
    }
  });
}

// One loop by name, to compare them on a processor that runs them all.
void decodeWith(benchmark::State& state, glutwacht::dxt1::Kernel kernel, DataSet set, Size size) {
  // A null kernel has to be caught before the call through it. The benchmark is then reported as
  // skipped with this message, and the others still run.
  if (kernel == nullptr) {
    state.SkipWithError("this processor lacks the loop's instructions");
    return;
  }
  const std::vector<std::uint8_t>& blocks = blocksFor(set, size);
  std::vector<std::uint8_t> bgr(pixelsOf(size) * 3, 0);
  const auto columns = static_cast<std::size_t>(size.width);
  const auto rows = static_cast<std::size_t>(size.height);
  runAgainstFloor(state, size, [&] {
    for (auto _ : state) {
      // Takes counts of blocks, not pixels, and the length of an output row in bytes: 2048x2048
      // means 512 by 512 blocks and rows of 6144 bytes.
      kernel(blocks.data(), columns / 4, rows / 4, bgr.data(), columns * 3);
      benchmark::DoNotOptimize(bgr.data());
      benchmark::ClobberMemory();
    }
  });
}

// The whole call as the preview makes it: open, read, allocate, decode.
void loadFile(benchmark::State& state, DataSet set, Size size) {
  const std::vector<std::uint8_t>& blocks = blocksFor(set, size);
  // A DDS header of zeros in which just the height, the width and the format code are filled in.
  std::string file(128, '\0');
  for (int i = 0; i < 4; ++i) {
    // Lowest byte first: a height of 1030 is written as 06 04 00 00.
    file[static_cast<std::size_t>(12 + i)] = static_cast<char>(size.height >> (8 * i));
    file[static_cast<std::size_t>(16 + i)] = static_cast<char>(size.width >> (8 * i));
  }
  file.replace(84, 4, "DXT1");
  file.append(blocks.begin(), blocks.end());
  // Half a byte per pixel. Where both sides divide by four this changes nothing; for 2050x1030 it
  // adds 3078 zero bytes after the 1052672 bytes of blocks.
  file.resize(128 + pixelsOf(size) / 2);
  const std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("glutwacht-bench-" + std::to_string(size.width) +
                                                "x" + std::to_string(size.height) + "_Color.dds");
  // The stream is a temporary, closed at the end of this statement, so the file is completely
  // written before the first timed load.
  std::ofstream(path, std::ios::binary)
      .write(file.data(), static_cast<std::streamsize>(file.size()));
  bool faulty = false;
  runAgainstFloor(state, size, [&] {
    for (auto _ : state) {
      // The image is made and freed within the iteration, so both are part of the measured time.
      glutwacht::RgbImage image = LoadDxt1Image(path.string(), faulty);
      benchmark::DoNotOptimize(image.pixels.data());
    }
  });
  std::filesystem::remove(path);
}

std::string sizeName(Size size) {
  return std::to_string(size.width) + "x" + std::to_string(size.height);
}

// With --benchmark_repetitions, the fastest run too: on a shared machine the
// minimum is the figure least disturbed by other programs.
void shownInMicroseconds(benchmark::internal::Benchmark* benchmark) {
  // Handed to Apply for each benchmark registered in main, so that all share the unit and the
  // extra statistic.
  benchmark->Unit(benchmark::kMicrosecond)
      ->ComputeStatistics("min", [](const std::vector<double>& v) {
        return *std::min_element(v.begin(), v.end());
      });
}

}  // namespace

int main(int argc, char** argv) {
  for (const Size size : kSizes) {
    benchmark::RegisterBenchmark(("floor_memset/" + sizeName(size)).c_str(), floorMemset, size)
        ->Apply(shownInMicroseconds);
  }
  for (const DataSet set : {DataSet::natural, DataSet::random}) {
    for (const Size size : kSizes) {
      benchmark::RegisterBenchmark(
          ("decode/" + std::string(nameOf(set)) + "/" + sizeName(size)).c_str(), decode, set, size)
          ->Apply(shownInMicroseconds);
    }
  }
  // The three getters run here, once, and may return null. Such a loop is registered all the same,
  // so its name still shows up and decodeWith reports why it was skipped.
  const std::array<std::pair<const char*, glutwacht::dxt1::Kernel>, 4> loops = {{
      {"scalar", &glutwacht::dxt1::decodeScalar},
      {"ssse3", glutwacht::dxt1::ssse3Kernel()},
      {"avx2", glutwacht::dxt1::avx2Kernel()},
      {"avx512", glutwacht::dxt1::avx512Kernel()},
  }};
  for (const auto& [name, kernel] : loops) {
    benchmark::RegisterBenchmark((std::string("loop/") + name + "/natural/2048x2048").c_str(),
                                 decodeWith, kernel, DataSet::natural, Size{2048, 2048})
        ->Apply(shownInMicroseconds);
  }
  for (const Size size : kSizes) {
    benchmark::RegisterBenchmark(("load_file/natural/" + sizeName(size)).c_str(), loadFile,
                                 DataSet::natural, size)
        ->Apply(shownInMicroseconds);
  }
  // Initialize takes the library's own options out of argv; what is left is unknown, and a
  // mistyped option ends the program with 1 before anything is timed. The order of these two calls
  // therefore matters.
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
