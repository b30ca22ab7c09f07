// The benchmark program: Google Benchmark's runs, then the registered
// summaries with their ratios.
#include <benchmark/benchmark.h>
#include <vector>

#include "bench/bench_report.h"

namespace bench {
namespace {

// A function-local static, so that RegisterSummary calls from other files' static initializers
// find the list constructed, whatever the order of initialization.
std::vector<Summary>& Summaries() {
  static std::vector<Summary> summaries;
  return summaries;
}

class CollectingReporter : public benchmark::ConsoleReporter {
 public:
  // Only per-iteration runs are kept, not aggregates, with every counter stored by benchmark name.
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.run_type != Run::RT_Iteration) continue;
      Measured& m = results_[run.benchmark_name()];
      for (const auto& [name, counter] : run.counters) {
        if (name == "bytes_per_second") m.bytesPerSecond = counter.value;
        m.counters[name] = counter.value;
      }
    }
  }
  const Results& results() const { return results_; }

 private:
  Results results_;
};

}  // namespace

int RegisterSummary(Summary summary) {
  Summaries().push_back(summary);
  return 0;
}

}  // namespace bench

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  bench::CollectingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  // Summaries run in registration order once every benchmark has finished.
  for (bench::Summary summary : bench::Summaries()) summary(reporter.results());
  benchmark::Shutdown();
  return 0;
}
