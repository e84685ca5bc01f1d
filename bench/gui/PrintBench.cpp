// SPDX-License-Identifier: GPL-3.0-or-later
// Printing a 10,000-entry list (about 300 A4 pages) with the real measurer and painter: the layout alone, and
// the whole print into a PDF file. max_gap_ms is the longest stretch between two progress calls, that is the
// longest time the windows would go without processing their events.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QPdfWriter>
#include <chrono>
#include <filesystem>
#include <string>

#include "core/data/Language.h"
#include "core/text/CodePage.h"
#include "gui/printing/EntryPrinting.h"
#include "gui/printing/PagePainter.h"

namespace {

namespace fs = std::filesystem;
using namespace nalo;
using Clock = std::chrono::steady_clock;

constexpr int kEntries = 10000;

// Short words with umlauts and every fifteenth entry long enough to wrap in both columns.
PrintRequest TenThousandEntries() {
  const std::pair<std::string, std::string> words[] = {
      {"house", "Haus; Häuser"},
      {"tree", "Baum; Bäume"},
      {"size", "Größe"},
      {"exercise", "Übung"},
      {"too much, far too much, very much more than needed", "viel zu viel, übermäßig, überreichlich, mehr als genug"}};
  PrintRequest request;
  request.Language1Name = "English";
  request.Language2Name = "German";
  request.Title = "words.dat";
  for (int i = 0; i < kEntries; ++i) {
    const auto& [english, german] = words[i % 15 == 14 ? 4 : i % 4];
    const std::string number = " " + std::to_string(i + 1);
    request.Rows.push_back({english + number, *EncodeFromUtf8(german + number)});
  }
  return request;
}

QPageLayout A4() {
  return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF());
}

// The longest time between two calls.
class GapMeter {
 public:
  void Tick() {
    const Clock::time_point now = Clock::now();
    longest_ = std::max(longest_, now - last_);
    last_ = now;
  }
  double LongestMilliseconds() const { return std::chrono::duration<double, std::milli>(longest_).count(); }

 private:
  Clock::time_point last_ = Clock::now();
  Clock::duration longest_{};
};

void BM_LayOutTenThousandEntries(benchmark::State& state) {
  PrintRequest request = TenThousandEntries();
  Language english, german;
  QPdfWriter device(QStringLiteral("/dev/null"));
  device.setResolution(600);
  device.setPageLayout(A4());
  PagePainter surface(device, english, german);
  request.Page = {device.width(), device.height(), 297};
  for (auto _ : state) {
    GapMeter gaps;
    const PageLayout layout = LayOutPages(request, surface, [&gaps] { gaps.Tick(); });
    gaps.Tick();
    state.counters["pages"] = static_cast<double>(layout.Pages.size());
    state.counters["max_gap_ms"] = gaps.LongestMilliseconds();
  }
}
BENCHMARK(BM_LayOutTenThousandEntries)->Unit(benchmark::kMillisecond);

void BM_PrintTenThousandEntriesToPdf(benchmark::State& state) {
  const PrintRequest request = TenThousandEntries();
  const Language english, german;
  const fs::path file = fs::temp_directory_path() / "nalo-print-bench.pdf";
  for (auto _ : state) {
    GapMeter gaps;
    int pages = 0;
    const PrintResult result = PrintEntriesToPdf(request, english, german, file, A4(), [&](int page) {
      gaps.Tick();
      pages = std::max(pages, page);
    });
    gaps.Tick();
    if (!result.Ok()) state.SkipWithError("the print failed");
    state.counters["pages"] = pages;
    state.counters["max_gap_ms"] = gaps.LongestMilliseconds();
  }
  state.counters["pdf_kB"] = static_cast<double>(fs::file_size(file)) / 1024;
  fs::remove(file);
}
BENCHMARK(BM_PrintTenThousandEntriesToPdf)->Unit(benchmark::kMillisecond);

}  // namespace

// The measurer needs the fonts of a GUI application; no display is needed.
int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
