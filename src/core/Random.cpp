/*
 * Seeds the generator from the clock's tick count, narrowed to unsigned.
 */
#include "core/Random.h"

#include <chrono>

namespace nalo {

ClockSeededRandom::ClockSeededRandom()
    : engine_(static_cast<unsigned>(std::chrono::high_resolution_clock::now().time_since_epoch().count())) {}

}  // namespace nalo
