// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The memory model of spaced repetition (FSRS-6): how the stability S (days until the chance of recall falls to
// 90%) and the difficulty D (1 to 10) of an entry's direction change with each graded review, and the
// retrievability R (the chance of recall after t days). The formulas are written once for any number type, so
// that the optimizer runs them on numbers that carry their gradients.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <optional>

namespace nalo {

enum class Grade : int { Again = 1, Hard = 2, Good = 3, Easy = 4 };

inline constexpr std::size_t kModelParameterCount = 21;
using ModelParameters = std::array<double, kModelParameterCount>;

// The published defaults; w20 is the decay of the forgetting curve.
inline constexpr ModelParameters kDefaultModelParameters = {0.212,  1.2931, 2.3065, 8.2956, 6.4133, 0.8334, 3.0194,
                                                            0.001,  1.8722, 0.1666, 0.796,  1.4835, 0.0614, 0.2629,
                                                            1.6483, 0.6014, 1.8729, 0.5425, 0.0912, 0.0658, 0.1542};
// The range of each parameter that the optimizer keeps to, as the published optimizer does.
inline constexpr ModelParameters kModelParameterLowerBounds = {0.001, 0.001, 0.001, 0.001, 1.0,   0.001, 0.001,
                                                               0.001, 0.0,   0.0,   0.001, 0.001, 0.001, 0.001,
                                                               0.0,   0.0,   1.0,   0.0,   0.0,   0.0,   0.1};
inline constexpr ModelParameters kModelParameterUpperBounds = {
    100.0, 100.0, 100.0, 100.0, 10.0, 4.0, 4.0, 0.75, 4.5, 0.8, 3.5, 5.0, 0.25, 0.9, 4.0, 1.0, 6.0, 2.0, 2.0, 0.8, 0.8};
[[nodiscard]] bool ParametersInBounds(const ModelParameters& w);

inline constexpr double kMinStability = 0.001;
inline constexpr double kMaxStability = 36500.0;
inline constexpr double kMinDifficulty = 1.0;
inline constexpr double kMaxDifficulty = 10.0;

template <typename Number>
struct BasicMemoryState {
  Number Stability{};
  Number Difficulty{};
};
using MemoryState = BasicMemoryState<double>;

inline double ValueOf(double x) {
  return x;
}

// The formulas over parameters w of any number type with the arithmetic of double and exp, log and pow found
// beside it; comparisons (clamping, the smaller of two) look at the value only.
template <typename Number>
class MemoryFormulas {
 public:
  using State = BasicMemoryState<Number>;
  explicit MemoryFormulas(const std::array<Number, kModelParameterCount>& w) : w_(w) {}

  // R(t, S) = (1 + F t / S)^-w20 with F = 0.9^(-1 / w20) - 1, so that R(S, S) = 0.9.
  Number Retrievability(double elapsedDays, const Number& stability) const {
    using std::pow;
    const Number decay = -w_[20];
    return pow(1.0 + Factor() * std::max(elapsedDays, 0.0) / stability, decay);
  }

  // The state after the first review of a direction.
  State First(Grade grade) const {
    return {ClampStability(w_[static_cast<int>(grade) - 1]), ClampDifficulty(InitialDifficulty(grade))};
  }

  // The state after a review elapsedDays learner days after the one before: on the same day the short-term
  // formula, later the recall or the forgetting formula at the retrievability the review came at.
  State Next(const State& before, int elapsedDays, Grade grade) const {
    Number stability;
    if (elapsedDays <= 0) {
      stability = ShortTermStability(before.Stability, grade);
    } else {
      const Number r = Retrievability(elapsedDays, before.Stability);
      stability = grade == Grade::Again ? ForgetStability(before, r) : RecallStability(before, r, grade);
    }
    return {stability, NextDifficulty(before.Difficulty, grade)};
  }

  // D0(G) = w4 - e^(w5 (G - 1)) + 1, not yet clamped.
  Number InitialDifficulty(Grade grade) const {
    using std::exp;
    return w_[4] - exp(w_[5] * (static_cast<int>(grade) - 1.0)) + 1.0;
  }

  // Linear damping of the change -w6 (G - 3), then mean reversion towards D0(Easy) by w7.
  Number NextDifficulty(const Number& d, Grade grade) const {
    const Number change = -w_[6] * (static_cast<int>(grade) - 3.0);
    const Number damped = d + (10.0 - d) * change / 9.0;
    return ClampDifficulty(w_[7] * InitialDifficulty(Grade::Easy) + (1.0 - w_[7]) * damped);
  }

  // S (1 + e^w8 (11 - D) S^-w9 (e^(w10 (1 - R)) - 1) h b), h = w15 for Hard, b = w16 for Easy.
  Number RecallStability(const State& s, const Number& r, Grade grade) const {
    using std::exp;
    using std::pow;
    Number increase = exp(w_[8]) * (11.0 - s.Difficulty) * pow(s.Stability, -w_[9]) * (exp(w_[10] * (1.0 - r)) - 1.0);
    if (grade == Grade::Hard) increase = increase * w_[15];
    if (grade == Grade::Easy) increase = increase * w_[16];
    return ClampStability(s.Stability * (1.0 + increase));
  }

  // w11 D^-w12 ((S + 1)^w13 - 1) e^(w14 (1 - R)), never above S / e^(w17 w18).
  Number ForgetStability(const State& s, const Number& r) const {
    using std::exp;
    using std::pow;
    const Number longTerm =
        w_[11] * pow(s.Difficulty, -w_[12]) * (pow(s.Stability + 1.0, w_[13]) - 1.0) * exp(w_[14] * (1.0 - r));
    const Number shortTerm = s.Stability / exp(w_[17] * w_[18]);
    return ClampStability(ValueOf(longTerm) <= ValueOf(shortTerm) ? longTerm : shortTerm);
  }

  // S e^(w17 (G - 3 + w18)) S^-w19; a success (Good or Easy) never lowers the stability.
  Number ShortTermStability(const Number& s, Grade grade) const {
    using std::exp;
    using std::pow;
    Number increase = exp(w_[17] * (static_cast<int>(grade) - 3.0 + w_[18])) * pow(s, -w_[19]);
    if (grade >= Grade::Good && ValueOf(increase) < 1.0) increase = Number(1.0);
    return ClampStability(s * increase);
  }

  Number Factor() const {
    using std::exp;
    return exp(std::log(0.9) / -w_[20]) - 1.0;
  }

 private:
  static Number ClampStability(const Number& s) { return Clamp(s, kMinStability, kMaxStability); }
  static Number ClampDifficulty(const Number& d) { return Clamp(d, kMinDifficulty, kMaxDifficulty); }
  // A clamped value is a constant: it has no gradient.
  static Number Clamp(const Number& x, double low, double high) {
    if (ValueOf(x) < low) return Number(low);
    if (ValueOf(x) > high) return Number(high);
    return x;
  }

  const std::array<Number, kModelParameterCount>& w_;
};

// ---- The model on plain numbers ----

class MemoryModel {
 public:
  explicit MemoryModel(const ModelParameters& w = kDefaultModelParameters) : w_(w), formulas_(w_) {}
  MemoryModel(const MemoryModel& other) : MemoryModel(other.w_) {}
  MemoryModel& operator=(const MemoryModel&) = delete;

  const ModelParameters& Parameters() const { return w_; }
  double Retrievability(double elapsedDays, double stability) const {
    return formulas_.Retrievability(elapsedDays, stability);
  }
  // The state after a review: the first one, or one elapsedDays after the one before (days before it, when the
  // clock went back, count as the same day).
  MemoryState Review(const std::optional<MemoryState>& before, int elapsedDays, Grade grade) const {
    return before ? formulas_.Next(*before, elapsedDays, grade) : formulas_.First(grade);
  }
  // The whole days until the retrievability falls to desiredRetention: at least 1, at most maximumInterval.
  int NextInterval(double stability, double desiredRetention, int maximumInterval) const;

 private:
  ModelParameters w_;
  MemoryFormulas<double> formulas_;
};

}  // namespace nalo
