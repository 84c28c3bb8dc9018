#pragma once
// The limits the benchmarks' counters are held to: the ratios to their plain counterparts and
// the times that must stay under a second, each named by its benchmark and counter.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace bench {

// "counter figure (at most limit)" for each counter of the run over its limit; none when all
// are within.
std::vector<std::string> countersOverLimits(const benchmark::BenchmarkReporter::Run& run);

}  // namespace bench
