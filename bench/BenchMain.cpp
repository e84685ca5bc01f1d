// SPDX-License-Identifier: GPL-3.0-or-later
// Google Benchmark's main, except in a child that a benchmark started to measure one piece of work.
#include <benchmark/benchmark.h>

#include <optional>

#include "ChildProcess.h"

int main(int argc, char** argv) {
  if (const std::optional<int> status = nalo::bench::RunMeasurement(argc, argv)) return *status;
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
