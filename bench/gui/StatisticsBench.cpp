// SPDX-License-Identifier: GPL-3.0-or-later
// The statistics window on a log of 1,000,000 reviews: from the command to the window ready to show, with the
// figures computed, its charts and tables filled and its layout done.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "../ReviewFolder.h"
#include "core/review/ReviewStatistics.h"
#include "gui/review/StatisticsWindow.h"

namespace {

using namespace nalo;

void BM_StatisticsWindowOpens(benchmark::State& state) {
  static bench::ReviewFolder f;
  ProgramState& program = f.State();
  const ReviewPair pair = ReviewPair::Of(*program.Languages.Language1, *program.Languages.Language2);
  for (auto _ : state) {
    ReviewLog log(f.LogPath(), ReviewLog::Access::Read);
    const PairEntryIndex entries = PairEntryIndex::Read(program.Languages);
    std::optional<ReviewStatistics> statistics = ComputeStatistics(log, pair, entries, bench::kToday);
    if (!statistics) state.SkipWithError("the log can't be read");
    StatisticsWindow window(program, std::move(*statistics), {QStringLiteral("words.dat")});
    window.adjustSize();
    window.grab();  // lays out and paints the first chart as showing the window would
  }
}
BENCHMARK(BM_StatisticsWindowOpens)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
