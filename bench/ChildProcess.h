#pragma once
// Measuring work in a child process: each run starts on a heap as fresh as the program's after its start, and
// the growth of the child's resident memory belongs to the work.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <limits>
#include <string>

namespace nalo::bench {

inline double CpuSeconds() {
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// A field of /proc/self/status in MB ("VmRSS", "VmHWM").
inline double StatusMB(const std::string& field) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind(field + ":", 0) == 0) return std::stod(line.substr(field.size() + 1)) / 1024.0;
  return 0;
}

struct Figures {
  double CpuSeconds = 0;
  double WallSeconds = 0;  // the time a window waits for the work, the disk's included
  double ResidentMB = 0;   // growth of resident memory from before the work to after it
  double PeakMB = 0;       // growth of resident memory from before the work to its highest point
  double Extra = 0;        // what the work itself answers
};

// Runs prepare and then work in a child process; the figures are those of work.
inline Figures MeasureInChild(const std::function<void()>& prepare, const std::function<double()>& work) {
  int pipeFds[2];
  if (::pipe(pipeFds) != 0) return {};
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(pipeFds[0]);
    prepare();
    std::ofstream("/proc/self/clear_refs") << "5";  // the peak starts again from here
    const double rss = StatusMB("VmRSS");
    const double cpu = CpuSeconds();
    Figures figures;
    figures.Extra = work();
    figures.CpuSeconds = CpuSeconds() - cpu;
    figures.ResidentMB = StatusMB("VmRSS") - rss;
    figures.PeakMB = StatusMB("VmHWM") - rss;
    [[maybe_unused]] const ssize_t written = ::write(pipeFds[1], &figures, sizeof figures);
    ::_exit(0);
  }
  ::close(pipeFds[1]);
  Figures figures;
  const bool complete = ::read(pipeFds[0], &figures, sizeof figures) == static_cast<ssize_t>(sizeof figures);
  ::close(pipeFds[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  return complete ? figures : Figures{};
}

// Runs the measurement once per iteration and answers the fastest run: the one least disturbed by the rest of
// the machine.
inline Figures MeasureBest(benchmark::State& state, const std::function<void()>& prepare,
                           const std::function<double()>& work) {
  Figures best;
  best.CpuSeconds = std::numeric_limits<double>::max();
  for (auto _ : state) {
    const Figures figures = MeasureInChild(prepare, work);
    state.SetIterationTime(figures.CpuSeconds);
    if (figures.CpuSeconds < best.CpuSeconds) best = figures;
  }
  state.counters["cpu_s"] = best.CpuSeconds;
  return best;
}

}  // namespace nalo::bench
