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

// The order of the program's list shuffle: for each index k from the last down to the first, the element at k
// is taken out and put back in so that it stands at position Random(count). Answers, for each new position,
// the old index of the element that stands there.
std::vector<std::size_t> ShuffledOrder(std::size_t count, RandomSource& random);

// Shuffles list in place in the order of ShuffledOrder.
template <class T>
void ShuffleList(std::vector<T>& list, RandomSource& random) {
  const std::vector<std::size_t> order = ShuffledOrder(list.size(), random);
  std::vector<T> shuffled;
  shuffled.reserve(list.size());
  for (const std::size_t old : order) shuffled.push_back(std::move(list[old]));
  list = std::move(shuffled);
}

}  // namespace nalo
