// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/review/MemoryModel.h"

namespace nalo {

// Checks model parameters against their bounds, where NaN fails too, and turns a stability into
// whole days until the next review.
bool ParametersInBounds(const ModelParameters& w) {
  for (std::size_t i = 0; i < w.size(); ++i)
    if (!(w[i] >= kModelParameterLowerBounds[i] && w[i] <= kModelParameterUpperBounds[i])) return false;
  return true;
}

int MemoryModel::NextInterval(double stability, double desiredRetention, int maximumInterval) const {
  const double days = stability / formulas_.Factor() * (std::pow(desiredRetention, 1.0 / -w_[20]) - 1.0);
  const double rounded = std::round(days);
  // At retention 0.9 days equals the stability, so 12.4 gives 12. The negated test also sends NaN
  // to 1.
  if (!(rounded >= 1.0)) return 1;
  return rounded >= maximumInterval ? std::max(maximumInterval, 1) : static_cast<int>(rounded);
}

}  // namespace nalo
