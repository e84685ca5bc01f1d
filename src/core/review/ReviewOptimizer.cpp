// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/review/ReviewOptimizer.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

namespace nalo {
namespace {

// Fits the model's parameters by gradient descent in batches, starting from the defaults. AddLoss
// walks one history through MemoryFormulas and adds to a running sum and count: with double that
// serves LogLoss, with Gradient the same walk also yields the slope by each parameter.
// FitParameters gathers these sums over shuffled histories, hands the mean gradient of a batch to
// AdamSteps, which moves the working parameters, and measures the full loss after each epoch to
// remember the best ones. They replace the parameters in use only if their loss is lower.
constexpr std::size_t kN = kModelParameterCount;

// A number with its gradient by the model's parameters (forward-mode differentiation): every operation
// carries the derivatives along, so one pass over a history gives the loss and its gradient.
struct Gradient {
  double Value = 0.0;
  std::array<double, kN> D{};
  Gradient() = default;
  Gradient(double value) : Value(value) {}  // a constant; implicit, as for double
};

Gradient operator+(const Gradient& a, const Gradient& b) {
  Gradient r(a.Value + b.Value);
  for (std::size_t i = 0; i < kN; ++i) r.D[i] = a.D[i] + b.D[i];
  return r;
}
Gradient operator-(const Gradient& a) {
  Gradient r(-a.Value);
  for (std::size_t i = 0; i < kN; ++i) r.D[i] = -a.D[i];
  return r;
}
Gradient operator-(const Gradient& a, const Gradient& b) {
  Gradient r(a.Value - b.Value);
  for (std::size_t i = 0; i < kN; ++i) r.D[i] = a.D[i] - b.D[i];
  return r;
}
Gradient operator*(const Gradient& a, const Gradient& b) {
  Gradient r(a.Value * b.Value);
  for (std::size_t i = 0; i < kN; ++i) r.D[i] = a.D[i] * b.Value + a.Value * b.D[i];
  return r;
}
Gradient operator/(const Gradient& a, const Gradient& b) {
  Gradient r(a.Value / b.Value);
  // The quotient rule written with the result r = a / b: (a' - r * b') / b equals (a' * b - a *
  // b') / b², without squaring b.
  for (std::size_t i = 0; i < kN; ++i) r.D[i] = (a.D[i] - r.Value * b.D[i]) / b.Value;
  return r;
}
// Scales every derivative of a by factor, with value as the new value: the chain rule of f(a).
Gradient Chain(const Gradient& a, double value, double factor) {
  Gradient r(value);
  for (std::size_t i = 0; i < kN; ++i) r.D[i] = a.D[i] * factor;
  return r;
}
Gradient exp(const Gradient& a) {
  const double e = std::exp(a.Value);
  return Chain(a, e, e);
}
Gradient log(const Gradient& a) {
  return Chain(a, std::log(a.Value), 1.0 / a.Value);
}
// Going through the logarithm gives the derivatives by base and exponent alike, since either may
// depend on a parameter. The base must be above 0.
Gradient pow(const Gradient& a, const Gradient& b) {
  return exp(b * log(a));
}
// Comparisons need the plain number; the derivatives play no part in choosing a branch.
double ValueOf(const Gradient& x) {
  return x.Value;
}

// The loss of one history under the formulas: the cross-entropy of each review on a later day.
template <typename Number>
void AddLoss(const ReviewHistory& history, const MemoryFormulas<Number>& formulas, Number& sum, int& count) {
  using std::log;
  // A single review has no earlier one to predict it from; the test also guards the access to
  // Steps[0].
  if (history.Steps.size() < 2) return;
  auto state = formulas.First(history.Steps[0].Grade);
  for (std::size_t i = 1; i < history.Steps.size(); ++i) {
    const ReviewHistory::Step& step = history.Steps[i];
    // A day earlier than the one before counts as 0 days elapsed: such a review adds no loss but
    // still moves the state below.
    const int elapsed = std::max(step.Day - history.Steps[i - 1].Day, 0);
    if (elapsed > 0) {
      constexpr double kEdge = 1e-7;  // keeps the logarithm finite at a prediction of certainty
      Number p = formulas.Retrievability(elapsed, state.Stability);
      // The replacement is a constant with zero derivatives, so a clamped review counts in the
      // loss but doesn't pull on the parameters.
      if (ValueOf(p) < kEdge) p = Number(kEdge);
      if (ValueOf(p) > 1.0 - kEdge) p = Number(1.0 - kEdge);
      // With p = 0.9 a recalled review adds -log(0.9), about 0.105, and a forgotten one -log(0.1),
      // about 2.303.
      sum = sum - (step.Grade != Grade::Again ? log(p) : log(1.0 - p));
      ++count;
    }
    // Must come after the loss: the prediction may use only what was known before this review's
    // grade.
    state = formulas.Next(state, elapsed, step.Grade);
  }
}

// Adam with a cosine-annealed step size, the published optimizer's choice.
class AdamSteps {
 public:
  // At least 1, because the step size divides by total_.
  AdamSteps(int totalSteps) : total_(std::max(totalSteps, 1)) {}
  void Step(ModelParameters& w, const std::array<double, kN>& gradient) {
    // One infinite or NaN derivative would spoil the running means for good, so the whole batch is
    // dropped before t_, m_ or v_ change.
    for (const double g : gradient)
      if (!std::isfinite(g)) return;
    ++t_;
    // Falls from kRate towards 0 along half a cosine: with total_ = 10 the first step has 0.04 and
    // the sixth 0.02. The minimum keeps the rate at 0, rather than rising again, if more steps
    // come than planned.
    const double rate = kRate * 0.5 * (1.0 + std::cos(std::numbers::pi * std::min(t_ - 1, total_) / total_));
    for (std::size_t i = 0; i < kN; ++i) {
      m_[i] = kBeta1 * m_[i] + (1 - kBeta1) * gradient[i];
      v_[i] = kBeta2 * v_[i] + (1 - kBeta2) * gradient[i] * gradient[i];
      // The means start at 0 and are too small at first; the division makes up for it. At t_ = 1,
      // m_ is 0.1 * g and mHat is g again, so the first step is about the rate itself, whatever
      // the gradient's size.
      const double mHat = m_[i] / (1 - std::pow(kBeta1, t_));
      const double vHat = v_[i] / (1 - std::pow(kBeta2, t_));
      w[i] = std::clamp(w[i] - rate * mHat / (std::sqrt(vHat) + kEpsilon), kModelParameterLowerBounds[i],
                        kModelParameterUpperBounds[i]);
    }
  }

 private:
  static constexpr double kRate = 0.04, kBeta1 = 0.9, kBeta2 = 0.999, kEpsilon = 1e-8;
  int total_;
  int t_ = 0;
  std::array<double, kN> m_{}, v_{};
};

constexpr int kEpochs = 5;
// Counted in reviews that enter the loss, not in histories.
constexpr int kBatchReviews = 512;

}  // namespace

// Applies the same test as AddLoss, so one pass over all histories counts exactly this many
// reviews.
int FittedReviewCount(const std::vector<ReviewHistory>& histories) {
  int count = 0;
  for (const ReviewHistory& history : histories)
    for (std::size_t i = 1; i < history.Steps.size(); ++i)
      if (history.Steps[i].Day > history.Steps[i - 1].Day) ++count;
  return count;
}

double LogLoss(const std::vector<ReviewHistory>& histories, const ModelParameters& w) {
  const MemoryFormulas<double> formulas(w);
  double sum = 0.0;
  int count = 0;
  for (const ReviewHistory& history : histories) AddLoss(history, formulas, sum, count);
  return count == 0 ? 0.0 : sum / count;
}

FitResult FitParameters(const std::vector<ReviewHistory>& histories, const ModelParameters& inUse,
                        const FitProgressCallback& progress) {
  FitResult result;
  result.Reviews = FittedReviewCount(histories);
  result.Parameters = inUse;
  // What still has its initial value TooFewReviews here, and both losses stay 0.
  if (result.Reviews < kFewestReviewsToFit) return result;
  result.LossBefore = result.LossAfter = LogLoss(histories, inUse);

  std::vector<std::size_t> order;
  for (std::size_t i = 0; i < histories.size(); ++i)
    if (histories[i].Steps.size() > 1) order.push_back(i);
  // Rounded up: 1000 reviews give (1000 + 511) / 512 = 2 batches, so 10 steps over 5 epochs.
  const int batchesPerEpoch = (result.Reviews + kBatchReviews - 1) / kBatchReviews;
  AdamSteps adam(batchesPerEpoch * kEpochs);
  std::mt19937 shuffle(42);  // a fixed seed: the same log gives the same fit
  ModelParameters w = kDefaultModelParameters;
  ModelParameters best = w;
  // The defaults compete too: if no epoch beats them, they are what is compared with the
  // parameters in use.
  double bestLoss = LogLoss(histories, w);
  int done = 0;

  for (int epoch = 1; epoch <= kEpochs; ++epoch) {
    std::shuffle(order.begin(), order.end(), shuffle);
    std::array<Gradient, kN> variables;
    Gradient sum;
    int count = 0;
    // Ends a batch: moves w by the mean gradient, then rebuilds the variables from the new w and
    // clears the sums. With an empty batch it only does the latter.
    const auto step = [&] {
      if (count > 0) {
        std::array<double, kN> gradient;
        for (std::size_t i = 0; i < kN; ++i) gradient[i] = sum.D[i] / count;
        adam.Step(w, gradient);
      }
      for (std::size_t i = 0; i < kN; ++i) {
        variables[i] = Gradient(w[i]);
        // Each parameter's derivative by itself is 1 and by the others 0; all further derivatives
        // grow from this seed.
        variables[i].D[i] = 1.0;
      }
      done += count;
      sum = Gradient();
      count = 0;
    };
    // Nothing is counted yet, so this only sets up the variables for the first batch.
    step();
    for (const std::size_t index : order) {
      AddLoss(histories[index], MemoryFormulas<Gradient>(variables), sum, count);
      // A history is never split, so a batch may exceed the size: 500 reviews followed by a
      // history of 30 make a batch of 530.
      if (count < kBatchReviews) continue;
      step();
      if (progress && !progress({epoch, kEpochs, static_cast<double>(done) / (result.Reviews * kEpochs)})) {
        result.What = FitResult::Outcome::Stopped;
        return result;
      }
    }
    // Applies the remainder that didn't fill a batch, so that the loss below reflects every
    // history of the epoch.
    step();
    const double loss = LogLoss(histories, w);
    if (loss < bestLoss) {
      bestLoss = loss;
      best = w;
    }
    if (progress && !progress({epoch, kEpochs, static_cast<double>(epoch) / kEpochs})) {
      result.What = FitResult::Outcome::Stopped;
      return result;
    }
  }

  if (bestLoss < result.LossBefore) {
    result.What = FitResult::Outcome::Improved;
    result.Parameters = best;
    result.LossAfter = bestLoss;
  } else {
    result.What = FitResult::Outcome::NotImproved;
  }
  return result;
}

}  // namespace nalo
