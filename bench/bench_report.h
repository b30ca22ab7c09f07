// What the benchmark runs measured, for summaries printed after the run
// (ratios against a baseline measured in the same run).
#pragma once

#include <map>
#include <string>

namespace bench {

struct Measured {
  double bytesPerSecond = 0;
  std::map<std::string, double> counters;
};
using Results = std::map<std::string, Measured>;  // by benchmark name

using Summary = void (*)(const Results&);
// Registers a summary to print after all benchmarks ran; returns a dummy so
// that it can run from a static initializer.
int RegisterSummary(Summary summary);

}  // namespace bench
