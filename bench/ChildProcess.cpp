// SPDX-License-Identifier: GPL-3.0-or-later
#include "ChildProcess.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <limits>
#include <map>
#include <string_view>

namespace nalo::bench {
namespace {

// The pipe end on which a child answers its figures.
constexpr int kFiguresFd = 3;
constexpr std::string_view kMeasureSwitch = "--measure";

// Built on first use, because AddMeasurement runs while other files' namespace-scope variables are
// initialized, possibly before this file's own.
std::map<std::string, Measurement>& Measurements() {
  static std::map<std::string, Measurement> measurements;
  return measurements;
}

}  // namespace

// User plus system time of all threads since the process started, so a caller subtracts two
// readings.
double CpuSeconds() {
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

double StatusMB(const std::string& field) {
  std::ifstream status("/proc/self/status");
  // The colon keeps a longer field name with the same start from matching. The kernel reports kB,
  // and stod skips the blanks and stops at the unit: 2048 kB gives 2.0.
  for (std::string line; std::getline(status, line);)
    if (line.rfind(field + ":", 0) == 0) return std::stod(line.substr(field.size() + 1)) / 1024.0;
  return 0;
}

// When the name is taken, the first measurement stays and the answer is false.
bool AddMeasurement(Measurement measurement) {
  std::string name = measurement.Name;
  return Measurements().emplace(std::move(name), std::move(measurement)).second;
}

Figures MeasureInChild(const std::string& name, const std::filesystem::path& folder) {
  int pipeFds[2];
  // The flag closes the original ends when the child executes; the copy made at kFiguresFd doesn't
  // inherit it.
  if (::pipe2(pipeFds, O_CLOEXEC) != 0) return {};
  const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  const std::string folderText = folder.string();
  std::string measure(kMeasureSwitch);
  std::string nameText = name;
  char* const argv[] = {const_cast<char*>(self.c_str()), measure.data(), nameText.data(),
                        const_cast<char*>(folderText.c_str()), nullptr};
  posix_spawn_file_actions_t actions;
  ::posix_spawn_file_actions_init(&actions);
  ::posix_spawn_file_actions_adddup2(&actions, pipeFds[1], kFiguresFd);
  pid_t child = 0;
  const int spawned = ::posix_spawn(&child, self.c_str(), &actions, nullptr, argv, environ);
  ::posix_spawn_file_actions_destroy(&actions);
  ::close(pipeFds[1]);
  Figures figures;
  // The write end is closed here by now, so a child that exits without answering ends the read
  // with 0 bytes instead of blocking it.
  const bool complete = spawned == 0 && ::read(pipeFds[0], &figures, sizeof figures) == sizeof figures;
  ::close(pipeFds[0]);
  int status = 0;
  // Reaps the child, so that it is gone before the next run starts.
  if (spawned == 0) ::waitpid(child, &status, 0);
  return complete ? figures : Figures{};
}

Figures MeasureBest(benchmark::State& state, const std::string& name, const std::filesystem::path& folder) {
  Figures best;
  best.CpuSeconds = std::numeric_limits<double>::max();
  for (auto _ : state) {
    const Figures figures = MeasureInChild(name, folder);
    // The child's CPU time replaces the time spent here, which needs a benchmark registered with
    // UseManualTime.
    state.SetIterationTime(figures.CpuSeconds);
    if (figures.CpuSeconds < best.CpuSeconds) best = figures;
  }
  state.counters["cpu_s"] = best.CpuSeconds;
  return best;
}

std::optional<int> RunMeasurement(int argc, char** argv) {
  if (argc != 4 || argv[1] != kMeasureSwitch) return std::nullopt;
  const auto measurement = Measurements().find(argv[2]);
  if (measurement == Measurements().end()) return 2;
  measurement->second.Prepare(argv[3]);
  std::ofstream("/proc/self/clear_refs") << "5";  // the peak starts again from here
  // Read after Prepare, so its memory isn't counted as growth: with 100 MB here, 150 after the
  // work and a peak of 180, the figures are 50 and 80.
  const double rss = StatusMB("VmRSS");
  const double cpu = CpuSeconds();
  Figures figures;
  figures.Extra = measurement->second.Work();
  // Taken before the status file is parsed, which would otherwise count as work.
  figures.CpuSeconds = CpuSeconds() - cpu;
  figures.ResidentMB = StatusMB("VmRSS") - rss;
  figures.PeakMB = StatusMB("VmHWM") - rss;
  return ::write(kFiguresFd, &figures, sizeof figures) == sizeof figures ? 0 : 2;
}

}  // namespace nalo::bench
