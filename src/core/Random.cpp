// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Random.h"

#include <chrono>

namespace nalo {
namespace {

constexpr std::size_t kShift = 397;  // the distance of the word that each new word is mixed with
constexpr std::uint32_t kUpperBit = 0x80000000u;
constexpr std::uint32_t kLowerBits = 0x7FFFFFFFu;
constexpr std::uint32_t kTwist = 0x9908B0DFu;

std::uint32_t Twisted(std::uint32_t word, std::uint32_t next, std::uint32_t far) {
  const std::uint32_t y = (word & kUpperBit) | (next & kLowerBits);
  return far ^ (y >> 1) ^ ((0u - (y & 1u)) & kTwist);
}

}  // namespace

ClockSeededRandom::ClockSeededRandom()
    : ClockSeededRandom(static_cast<unsigned>(std::chrono::high_resolution_clock::now().time_since_epoch().count())) {}

ClockSeededRandom::ClockSeededRandom(unsigned seed) {
  state_[0] = static_cast<std::uint32_t>(seed);
  for (std::size_t i = 1; i < kStateWords; ++i)
    state_[i] = 1812433253u * (state_[i - 1] ^ (state_[i - 1] >> 30)) + static_cast<std::uint32_t>(i);
}

// The loops have no branch and no dependence between neighbouring words, so the compiler takes them several
// words at a time.
void ClockSeededRandom::Refill() {
  std::array<std::uint32_t, kStateWords>& s = state_;
  std::size_t i = 0;
  for (; i < kStateWords - kShift; ++i) s[i] = Twisted(s[i], s[i + 1], s[i + kShift]);
  for (; i < kStateWords - 1; ++i) s[i] = Twisted(s[i], s[i + 1], s[i + kShift - kStateWords]);
  s[kStateWords - 1] = Twisted(s[kStateWords - 1], s[0], s[kShift - 1]);
  next_ = 0;
}

}  // namespace nalo
