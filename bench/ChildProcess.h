// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Measuring work in a child process: this program started again (`nalo_bench --measure NAME FOLDER`) for one
// piece of work, so that each run starts on a heap as fresh as the program's after its start, whatever ran
// before it, and the growth of the child's resident memory belongs to the work. A forked child would start on
// its parent's heap, and its figures would depend on what the parent had done before.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace nalo::bench {

double CpuSeconds();
// A field of /proc/self/status in MB ("VmRSS", "VmHWM").
double StatusMB(const std::string& field);

struct Figures {
  double CpuSeconds = 0;
  double ResidentMB = 0;  // growth of resident memory from before the work to after it
  double PeakMB = 0;      // growth of resident memory from before the work to its highest point
  double Extra = 0;       // what the work itself answers
};

// A piece of work that a child measures: prepare makes what the work needs, in the program folder that the
// benchmark made and named, and only work is measured.
struct Measurement {
  std::string Name;
  std::function<void(const std::filesystem::path& folder)> Prepare;
  std::function<double()> Work;
};
// Makes the measurement known to every child of this program; answers true, so that a file of benchmarks adds
// its measurements when the program starts.
bool AddMeasurement(Measurement measurement);

// Starts this program again to measure the work of that name on the folder, and answers its figures; all zero
// when the child failed.
Figures MeasureInChild(const std::string& name, const std::filesystem::path& folder);
// Measures once per iteration and answers the fastest run: the one least disturbed by the rest of the machine.
Figures MeasureBest(benchmark::State& state, const std::string& name, const std::filesystem::path& folder);

// In a child: when the arguments ask for one measurement, runs it, sends its figures to the benchmark that
// started the child and answers the exit status; otherwise none.
std::optional<int> RunMeasurement(int argc, char** argv);

}  // namespace nalo::bench
