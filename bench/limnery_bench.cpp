// Limnery opening the demo's historical large archive (1541 packed faces) and
// showing the large tab's first page (two 240 x 240 cells), against a plain
// read of the same file in the same run. The goal is at most 1.5 times the
// plain read: one read, entries kept as views of it, only the shown cells
// decoded.
#include <benchmark/benchmark.h>
#include <cstdio>
#include <filesystem>
#include <string>

#include "bench/bench_report.h"
#include "bench/stopwatch.h"
#include "formats/fileio.h"
#include "limnery/model/portrait_editor.h"
#include "s10/demo.h"

namespace bench {
namespace {

namespace fs = std::filesystem;

// The demo portraits, drawn once into a temporary folder for the whole run.
const std::string& LargeArchive() {
  static const std::string path = [] {
    const fs::path dir = fs::temp_directory_path() / "vellumry_bench_limnery";
    fs::remove_all(dir);
    fs::create_directories(dir);
    s10cli::demo::WriteDemoPortraits(dir);
    return (dir / "GRP" / "GrpFaceL.s10").string();
  }();
  return path;
}

using bench::Stopwatch;

// Nothing is asked while opening; a question would be a fault of the run.
class SilentUi : public limnery::model::Ui {
 public:
  limnery::model::Answer Ask(const std::string&) override { return limnery::model::Answer::kCancel; }
  bool Confirm(const std::string&) override { return false; }
  void Tell(const std::string& message) override { told = message; }
  std::optional<std::string> ChooseFile(const limnery::model::FileDialog&) override { return std::nullopt; }
  void Progress(int, int) override {}
  std::string told;
};

void BM_PlainReadLarge(benchmark::State& state) {
  const std::string& path = LargeArchive();
  Stopwatch watch(state);
  for (auto _ : state) {
    watch.Start();
    auto bytes = formats::ReadFileBytes(path, formats::kMaxFileBytes);
    if (!bytes) state.SkipWithError("the demo archive could not be read");
    benchmark::DoNotOptimize(bytes);
    watch.Stop();
  }
}
BENCHMARK(BM_PlainReadLarge)->Unit(benchmark::kMillisecond);

void BM_LimneryOpenLarge(benchmark::State& state) {
  using namespace limnery::model;
  const std::string& path = LargeArchive();
  Stopwatch watch(state);
  for (auto _ : state) {
    watch.Start();
    SilentUi ui;
    PortraitEditor editor(ui);
    editor.SetMode(Mode::kHistorical);
    editor.RowOpenPath(kRowLarge, path);
    editor.SelectTab(TabOfKind(formats::grp::ikLarge));
    const auto cells = editor.Cells();
    if (!cells[0].picture || !cells[1].picture) state.SkipWithError(("the first page is not shown: " + ui.told).c_str());
    benchmark::DoNotOptimize(cells);
    watch.Stop();
  }
}
BENCHMARK(BM_LimneryOpenLarge)->Unit(benchmark::kMillisecond);

void PrintLimnerySummary(const Results& r) {
  const auto open = r.find("BM_LimneryOpenLarge"), plain = r.find("BM_PlainReadLarge");
  if (open == r.end() || plain == r.end()) return;
  const double ratio = open->second.counters.at("seconds") / plain->second.counters.at("seconds");
  std::printf("\nlimnery_open_large: opening GrpFaceL.s10 and showing the large tab's first page takes %.2fx a "
              "plain read of the file (goal: at most 1.5)\n",
              ratio);
}
const int kRegistered = RegisterSummary(PrintLimnerySummary);

}  // namespace
}  // namespace bench
