#pragma once
// The program's one source of random numbers.

#include <cstddef>
#include <random>
#include <utility>
#include <vector>

namespace nalo {

class RandomSource {
 public:
  virtual ~RandomSource() = default;
  // A uniform integer from 0 to n - 1; n must be at least 1.
  virtual int Random(int n) = 0;
};

// Seeded once from the clock, as the program does at start-up.
class ClockSeededRandom : public RandomSource {
 public:
  ClockSeededRandom();
  explicit ClockSeededRandom(unsigned seed) : engine_(seed) {}
  int Random(int n) override { return std::uniform_int_distribution<int>(0, n - 1)(engine_); }

 private:
  std::mt19937 engine_;
};

// Shuffles list in place: for each index k from the last down to the second, the element at k changes places
// with the element at Random(k + 1), so that every order is equally likely.
template <class T>
void ShuffleList(std::vector<T>& list, RandomSource& random) {
  for (std::size_t k = list.size(); k > 1; --k)
    std::swap(list[k - 1], list[static_cast<std::size_t>(random.Random(static_cast<int>(k)))]);
}

}  // namespace nalo
