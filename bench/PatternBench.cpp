// SPDX-License-Identifier: GPL-3.0-or-later
// Matching parsed expressions, the line of many optional groups, and the expansion of 16,384 variants.
#include <benchmark/benchmark.h>

#include <string>

#include "core/pattern/Pattern.h"

namespace nalo {
namespace {

// Measures matching and expansion separately. The matching benchmarks parse their expression once
// before the loop, so only Matches is timed, while the expansion is handed the expression's text
// again in each iteration. Each typical expression comes with one text meant to match and one that
// differs slightly.
struct MatchCase {
  const char* Name;
  const char* Expression;
  const char* Text;
};

constexpr MatchCase kTypical[] = {
    {"note_groups_right", "{to} (go|walk) [away]", "to walk away"},
    {"note_groups_wrong", "{to} (go|walk) [away]", "to run away"},
    {"alternatives_right", "(big|large) house", "large house"},
    {"alternatives_wrong", "(big|large) house", "large houses"},
    {"word_right", "house", "house"},
    {"word_wrong", "house", "horse"},
};

void BM_MatchParsed(benchmark::State& state) {
  const MatchCase& c = kTypical[state.range(0)];
  const ParsedPattern pattern(c.Expression);
  for (auto _ : state) benchmark::DoNotOptimize(pattern.Matches(c.Text));
  state.SetItemsProcessed(state.iterations());
  state.SetLabel(c.Name);
}
// DenseRange includes both ends, so the six cases run as indices 0 to 5.
BENCHMARK(BM_MatchParsed)->DenseRange(0, std::size(kTypical) - 1);

// N optional words against a 59-character text: without merging equal states the work would double per group.
void BM_OptionalGroups(benchmark::State& state) {
  std::string expression;
  for (int i = 0; i < state.range(0); ++i) expression += "[a] ";
  // Positions 1, 3 and so on to 57 become spaces, which leaves 30 single letters with 29 spaces
  // between them: as many words as the largest argument has groups.
  std::string text(59, 'a');
  for (std::size_t i = 1; i < text.size(); i += 2) text[i] = ' ';
  const ParsedPattern pattern(expression);
  for (auto _ : state) benchmark::DoNotOptimize(pattern.Matches(text));
}
BENCHMARK(BM_OptionalGroups)->Arg(10)->Arg(20)->Arg(30);

// Each of the 14 groups is either present or absent, which gives 2^14 = 16,384 combinations.
void BM_ExpandVariants14(benchmark::State& state) {
  std::string expression;
  for (int i = 0; i < 14; ++i) expression += "[word" + std::to_string(i) + "] ";
  TextList variants;
  for (auto _ : state) {
    ExpandVariants(expression, variants);
    benchmark::DoNotOptimize(variants.data());
  }
  state.counters["variants"] = static_cast<double>(variants.size());
}
BENCHMARK(BM_ExpandVariants14)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace nalo
