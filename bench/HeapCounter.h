// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Counts the heap while a benchmark asks for it: the program's operator new and delete are replaced, and the
// counting is off except between Start and Stop, so that other benchmarks pay one untaken branch per
// allocation.

#include <cstdint>

namespace nalo::bench {

struct HeapCount {
  std::int64_t LiveBytes = 0;  // malloc's usable sizes, so its rounding counts too
  std::int64_t PeakBytes = 0;
  std::int64_t Allocations = 0;
};

void StartHeapCount();
HeapCount StopHeapCount();

}  // namespace nalo::bench
