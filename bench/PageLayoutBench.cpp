// SPDX-License-Identifier: GPL-3.0-or-later
// The page layout of a 10,000-entry list on A4 with a measurer that costs nothing, so that the figure is the
// engine's own share of a print.
#include <benchmark/benchmark.h>

#include <string>

#include "core/printing/PageLayout.h"

namespace {

using namespace nalo;

// Characters of 10 dots, lines of 40 dots, as a 10-point face at 10 dots per millimetre would roughly give.
class FixedMeasurer : public PrintMeasurer {
 public:
  int WrappedHeight(PrintFont, std::string_view text, int width) override {
    return 40 * std::max<int>(1, (10 * static_cast<int>(text.size()) + width - 1) / width);
  }
  int TextWidth(PrintFont, std::string_view text) override { return 10 * static_cast<int>(text.size()); }
  int TextHeight(PrintFont, std::string_view) override { return 40; }
};

void BM_LayOutPagesWithoutMeasuring(benchmark::State& state) {
  PrintRequest request;
  for (int i = 0; i < 10000; ++i)
    request.Rows.push_back({"expression " + std::to_string(i), "Ausdruck " + std::to_string(i) + "; Beispiel"});
  request.Title = "words.dat";
  request.Page = {2100, 2970, 297};
  FixedMeasurer measurer;
  for (auto _ : state) {
    const PageLayout layout = LayOutPages(request, measurer);
    benchmark::DoNotOptimize(layout.Pages.data());
    state.counters["pages"] = static_cast<double>(layout.Pages.size());
  }
}
BENCHMARK(BM_LayOutPagesWithoutMeasuring)->Unit(benchmark::kMillisecond);

}  // namespace
