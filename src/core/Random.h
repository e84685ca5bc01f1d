#pragma once
// The program's one source of random numbers.

#include <random>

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

}  // namespace nalo
