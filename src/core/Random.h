// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's one source of random numbers.

#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace nalo {

class RandomSource {
 public:
  virtual ~RandomSource() = default;
  // A uniform integer from 0 to n - 1; n must be at least 1.
  virtual int Random(int n) = 0;
};

// The 32-bit Mersenne Twister (MT19937), seeded once from the clock as the program does at start-up, or with a
// seed. Random(n) reduces its outputs to the range as the standard library's uniform_int_distribution does
// (Lemire's method), so a seed draws exactly what std::mt19937 with that distribution draws, whatever library
// the program is built with. Written out, the state lives in 32-bit words, which the refill takes several at a
// time: a test of a million entries draws six million times.
class ClockSeededRandom : public RandomSource {
 public:
  ClockSeededRandom();
  explicit ClockSeededRandom(unsigned seed);
  int Random(int n) override {
    const auto range = static_cast<std::uint32_t>(n);
    std::uint64_t product = std::uint64_t{Next()} * range;
    auto low = static_cast<std::uint32_t>(product);
    if (low < range) {
      // Outputs below this would make the small numbers more likely than the others.
      const std::uint32_t threshold = (0u - range) % range;
      while (low < threshold) {
        product = std::uint64_t{Next()} * range;
        low = static_cast<std::uint32_t>(product);
      }
    }
    return static_cast<int>(product >> 32);
  }

 private:
  static constexpr std::size_t kStateWords = 624;
  std::uint32_t Next() {
    if (next_ == kStateWords) Refill();
    std::uint32_t y = state_[next_++];
    y ^= y >> 11;
    y ^= (y << 7) & 0x9D2C5680u;
    y ^= (y << 15) & 0xEFC60000u;
    return y ^ (y >> 18);
  }
  void Refill();

  std::array<std::uint32_t, kStateWords> state_;
  std::size_t next_ = kStateWords;
};

// Shuffles list in place: for each index k from the last down to the second, the element at k changes places
// with the element at Random(k + 1), so that every order is equally likely.
template <class T>
void ShuffleList(std::vector<T>& list, RandomSource& random) {
  for (std::size_t k = list.size(); k > 1; --k)
    std::swap(list[k - 1], list[static_cast<std::size_t>(random.Random(static_cast<int>(k)))]);
}

}  // namespace nalo
