#pragma once
// A benchmark's figure held to its limit: a figure over it fails the benchmark with the figure
// and the limit in its error, and with it the run.

#include <benchmark/benchmark.h>

#include <cstdio>

namespace bench {

inline void holdToLimit(benchmark::State& state, const char* what, double figure, double limit) {
    if (figure <= limit) return;
    char error[200];
    std::snprintf(error, sizeof error, "%s %.2f, over its limit %.2f", what, figure, limit);
    state.SkipWithError(error);
}

}  // namespace bench
