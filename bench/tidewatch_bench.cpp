// Tidewatch filling a page from the stand-in game behind the in-memory fake process, against one plain copy
// of the 787,864-byte main state block: before each fill the game's clock moves, so a fill reads the whole
// block again, then turns every cell into text. Every benchmark counts the block's size per run, so that the ratio of the
// throughputs is the ratio of the times. Goal: the 1,210 armies of page 11 within 50 copies.
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "bench/bench_report.h"
#include "tidewatch/model/fake_process.h"
#include "tidewatch/model/session.h"
#include "tools/standin-game/world.h"

namespace bench {
namespace {

using namespace tidewatch::model;

constexpr int64_t kBlock = standin::kBlockSize;

// The stand-in of build 4 behind the fake with all 1,210 armies in the field, attached, the strings read once
// (as after the first page a player opens).
struct Game {
  standin::World world{4};
  FakeProcess fake;
  std::unique_ptr<Session> session;
  Game() {
    for (const auto& [address, page] : world.Pages()) {
      fake.Map(address, standin::kPageSize, page.protection);
      fake.Poke(address, page.bytes);
    }
    const PageDef& armies = kPageCatalogue[11];
    for (uint32_t k = 0; k < armies.rows; ++k) {
      const uint32_t force = world.BlockAddress() + armies.offset + armies.stride * k + 8;
      if (fake.PeekDword(force) == 0xFFFFFFFF) fake.PokeDword(force, k % 50);
    }
    fake.SetWindow(kGameWindowClass);
    session = std::make_unique<Session>(fake, "");
    if (!session->Attach().empty()) std::abort();
    session->ShowPage(0);
  }
};

Game& TheGame() {
  static Game game;
  return game;
}

void BM_TidewatchCopyBlock(benchmark::State& state) {
  std::vector<uint8_t> from(kBlock, 0x5A), to(kBlock);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), from.size());
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * kBlock);
}
BENCHMARK(BM_TidewatchCopyBlock);

void BM_TidewatchFill(benchmark::State& state) {
  Game& game = TheGame();
  const int page = static_cast<int>(state.range(0));
  game.fake.ResetCounts();
  uint32_t date = 0;
  for (auto _ : state) {
    // The game moved on since the last fill: the whole block is read again.
    game.fake.PokeDword(game.world.BlockAddress() + standin::kCurrentDate, ++date);
    game.session->ShowPage(page);
    benchmark::DoNotOptimize(game.session->List().RowCount());
  }
  state.SetBytesProcessed(state.iterations() * kBlock);
  state.counters["rows"] = static_cast<double>(game.session->List().RowCount());
  state.counters["columns"] = static_cast<double>(game.session->List().ColumnCount());
  state.counters["reads"] = static_cast<double>(game.fake.Calls().reads) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_TidewatchFill)->Arg(4)->Arg(7)->Arg(11)->Unit(benchmark::kMillisecond);

void PrintTidewatchSummary(const Results& r) {
  const auto copy = r.find("BM_TidewatchCopyBlock");
  if (copy == r.end() || copy->second.bytesPerSecond <= 0) return;
  std::printf("\nTidewatch page fills, in copies of the main state block (goal: page 11 within 50)\n");
  std::printf("  %-6s %6s %8s %8s %10s\n", "page", "rows", "columns", "reads", "copies");
  for (int page : {4, 7, 11}) {
    const auto fill = r.find("BM_TidewatchFill/" + std::to_string(page));
    if (fill == r.end() || fill->second.bytesPerSecond <= 0) continue;
    const auto& c = fill->second.counters;
    std::printf("  %-6d %6.0f %8.0f %8.1f %10.1f\n", page, c.at("rows"), c.at("columns"), c.at("reads"),
                copy->second.bytesPerSecond / fill->second.bytesPerSecond);
  }
}
const int kRegistered = RegisterSummary(PrintTidewatchSummary);

}  // namespace
}  // namespace bench
