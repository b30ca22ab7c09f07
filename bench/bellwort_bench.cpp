// Bellwort against plain reads in the same run: loading the demo's Save003.s10
// as the window does (the whole file taken into the image, the caches and
// every page's list built; goals: at most 30 times a plain read of the file
// for the load, 40 for everything the window then shows), and one page of the
// portrait picker (20 small portraits read at their places and decoded; goal:
// at most 10 times a plain read of those 20 x 6144 bytes).
#include <benchmark/benchmark.h>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "bellwort/model/workspace.h"
#include "bench/bench_report.h"
#include "bench/stopwatch.h"
#include "formats/fileio.h"
#include "formats/grp/bmp.h"
#include "formats/grp/load_portrait.h"
#include "s10/demo.h"

namespace bench {
namespace {

namespace fs = std::filesystem;

constexpr int kPickerCells = 20, kFirstPortrait = 400;
constexpr size_t kPortraitBytes = 6144, kFirstPortraitAt = 37260;

// The demo's traditional saves and portraits, written once for the whole run.
const fs::path& GameFolder() {
  static const fs::path dir = [] {
    const fs::path d = fs::temp_directory_path() / "vellumry_bench_bellwort";
    fs::remove_all(d);
    fs::create_directories(d);
    s10cli::demo::WriteTraditionalSaves(d);
    s10cli::demo::WriteDemoPortraits(d);
    return d;
  }();
  return dir;
}

using bench::Stopwatch;

void BM_PlainReadSave(benchmark::State& state) {
  const std::string path = (GameFolder() / "Save003.s10").string();
  Stopwatch watch(state);
  for (auto _ : state) {
    watch.Start();
    auto bytes = formats::ReadFileBytes(path, formats::kMaxFileBytes);
    if (!bytes) state.SkipWithError("Save003.s10 could not be read");
    benchmark::DoNotOptimize(bytes);
    watch.Stop();
  }
}
BENCHMARK(BM_PlainReadSave)->Unit(benchmark::kMicrosecond);

void BM_BellwortLoad(benchmark::State& state) {
  const std::string path = (GameFolder() / "Save003.s10").string();
  Stopwatch watch(state);
  for (auto _ : state) {
    watch.Start();
    bellwort::model::Workspace ws;
    auto bytes = formats::ReadFileBytes(path, formats::kMaxFileBytes);
    if (!bytes || ws.buffer.Take(*bytes) != formats::save::TakeError::kNone)
      state.SkipWithError("Save003.s10 was not taken");
    ws.Rebuild();
    benchmark::DoNotOptimize(ws.officerList.rows.data());
    watch.Stop();
  }
}
BENCHMARK(BM_BellwortLoad)->Unit(benchmark::kMicrosecond);

void BM_PlainReadPickerPage(benchmark::State& state) {
  const fs::path archive = GameFolder() / "GRP" / "GrpFaceS.s10";
  Stopwatch watch(state);
  std::vector<char> cell(kPortraitBytes);
  for (auto _ : state) {
    watch.Start();
    std::ifstream in(archive, std::ios::binary);
    for (int p = kFirstPortrait; p < kFirstPortrait + kPickerCells; ++p) {
      in.seekg(static_cast<std::streamoff>(kFirstPortraitAt + kPortraitBytes * static_cast<size_t>(p)));
      in.read(cell.data(), static_cast<std::streamsize>(cell.size()));
    }
    if (!in) state.SkipWithError("the small portraits could not be read");
    benchmark::DoNotOptimize(cell.data());
    watch.Stop();
  }
}
BENCHMARK(BM_PlainReadPickerPage)->Unit(benchmark::kMicrosecond);

void BM_BellwortPickerPage(benchmark::State& state) {
  const std::string folder = GameFolder().string();
  Stopwatch watch(state);
  for (auto _ : state) {
    watch.Start();
    for (int p = kFirstPortrait; p < kFirstPortrait + kPickerCells; ++p) {
      std::vector<uint8_t> stream;
      if (!formats::grp::LoadPortrait(stream, p, folder)) state.SkipWithError("a portrait was not loaded");
      auto picture = formats::grp::ReadBmp8(stream);
      if (!picture) state.SkipWithError("a portrait is no bitmap");
      benchmark::DoNotOptimize(picture);
    }
    watch.Stop();
  }
}
BENCHMARK(BM_BellwortPickerPage)->Unit(benchmark::kMicrosecond);

double Ratio(const Results& r, const char* measured, const char* baseline) {
  const auto m = r.find(measured), b = r.find(baseline);
  if (m == r.end() || b == r.end()) return 0;
  return m->second.counters.at("seconds") / b->second.counters.at("seconds");
}

void PrintBellwortSummary(const Results& r) {
  if (const double load = Ratio(r, "BM_BellwortLoad", "BM_PlainReadSave"); load > 0)
    std::printf("\nbellwort_load: taking Save003.s10 and building every list takes %.1fx a plain read of the file "
                "(goals: the load at most 30, everything shown at most 40)\n",
                load);
  if (const double page = Ratio(r, "BM_BellwortPickerPage", "BM_PlainReadPickerPage"); page > 0)
    std::printf("bellwort_picker_page: 20 small portraits read and decoded take %.1fx a plain read of their "
                "20 x 6144 bytes (goal: at most 10)\n",
                page);
}
const int kRegistered = RegisterSummary(PrintBellwortSummary);

}  // namespace
}  // namespace bench
