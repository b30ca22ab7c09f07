// Times only the part of a benchmark's iteration between Start and Stop, and
// hands the seconds per iteration to the summaries as the "seconds" counter
// (ratios against a baseline measured in the same run).
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>

namespace bench {

class Stopwatch {
 public:
  explicit Stopwatch(benchmark::State& state) : state_(state) {}
  ~Stopwatch() { state_.counters["seconds"] = benchmark::Counter(total_, benchmark::Counter::kAvgIterations); }
  void Start() { started_ = std::chrono::steady_clock::now(); }
  void Stop() { total_ += std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count(); }

 private:
  benchmark::State& state_;
  std::chrono::steady_clock::time_point started_;
  double total_ = 0;
};

}  // namespace bench
