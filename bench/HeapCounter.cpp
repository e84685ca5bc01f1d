// SPDX-License-Identifier: GPL-3.0-or-later
#include "HeapCounter.h"

#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<bool> gCounting{false};
nalo::bench::HeapCount gCount;

// Keeps the contract of operator new: a handler may free memory, after which malloc is tried
// again, and without a handler it throws.
void* Allocate(std::size_t size) {
  for (;;) {
    // malloc(0) may answer null, which would look like a failure here.
    if (void* p = std::malloc(size == 0 ? 1 : size)) {
      if (gCounting.load(std::memory_order_relaxed)) {
        gCount.LiveBytes += static_cast<std::int64_t>(malloc_usable_size(p));
        gCount.PeakBytes = std::max(gCount.PeakBytes, gCount.LiveBytes);
        ++gCount.Allocations;
      }
      return p;
    }
    const std::new_handler handler = std::get_new_handler();
    if (handler == nullptr) throw std::bad_alloc();
    handler();
  }
}

void Release(void* p) {
  // The size must be read before free. Blocks allocated before counting began are subtracted too,
  // so LiveBytes can fall below zero.
  if (p != nullptr && gCounting.load(std::memory_order_relaxed))
    gCount.LiveBytes -= static_cast<std::int64_t>(malloc_usable_size(p));
  std::free(p);
}

}  // namespace

namespace nalo::bench {

void StartHeapCount() {
  gCount = HeapCount();
  gCounting = true;
}

HeapCount StopHeapCount() {
  gCounting = false;
  return gCount;
}

}  // namespace nalo::bench

void* operator new(std::size_t size) {
  return Allocate(size);
}
void* operator new[](std::size_t size) {
  return Allocate(size);
}
void operator delete(void* p) noexcept {
  Release(p);
}
void operator delete[](void* p) noexcept {
  Release(p);
}
// The given size is ignored: Release subtracts the usable size, the same measure that Allocate
// added.
void operator delete(void* p, std::size_t) noexcept {
  Release(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  Release(p);
}
