// SPDX-License-Identifier: GPL-3.0-or-later
// Encoding and decoding of a 10 MB stream of scrambled texts.
#include <benchmark/benchmark.h>

#include "core/io/ByteStream.h"

namespace nalo {
namespace {

TextList SampleTexts() {
  TextList texts;
  std::size_t total = 0;
  // Text lengths vary with i: number 45 gets 45 % 40 = 5 trailing x's, so 25 characters, and adds
  // 26 to the total. The text that reaches 10,000,000 is still included.
  for (int i = 0; total < 10'000'000; ++i) {
    texts.push_back("expression number " + std::to_string(i) + std::string(static_cast<std::size_t>(i % 40), 'x'));
    total += texts.back().size() + 1;
  }
  return texts;
}

void BM_EncodeTexts(benchmark::State& state) {
  const TextList texts = SampleTexts();
  std::size_t bytes = 0;
  for (auto _ : state) {
    StringSink sink;
    // Reserved ahead so that appending up to 11,000,000 bytes doesn't reallocate within the timed
    // loop.
    sink.Bytes.reserve(11'000'000);
    WriteTextList(sink, texts, kTableFileKey);
    // Kept outside the loop because the sink dies with each pass; the rate counts encoded bytes.
    bytes = sink.Bytes.size();
    benchmark::DoNotOptimize(sink.Bytes.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_EncodeTexts)->Unit(benchmark::kMillisecond);

void BM_DecodeTexts(benchmark::State& state) {
  StringSink sink;
  WriteTextList(sink, SampleTexts(), kTableFileKey);
  for (auto _ : state) {
    // A new reader and list make each pass decode the whole stream; freeing the list is timed too.
    ByteReader in(sink.Bytes);
    TextList list;
    ReadTextList(in, list, kTableFileKey);
    benchmark::DoNotOptimize(list.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * sink.Bytes.size()));
}
BENCHMARK(BM_DecodeTexts)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace nalo
