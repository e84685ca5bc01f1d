// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Fitting the memory model to a learner: the parameters under which the reviews of the log are most likely,
// by the loss of the published optimizer (the binary cross-entropy of the predicted retrievability at each
// review on a later day than the one before), minimised by gradient steps within the parameters' bounds.

#include <functional>
#include <vector>

#include "core/review/MemoryModel.h"
#include "core/review/ReviewLog.h"

namespace nalo {

// Fewer reviews than this say too little about a learner to fit 21 parameters.
inline constexpr int kFewestReviewsToFit = 400;

// The reviews that the loss takes: those on a later day than their direction's review before.
int FittedReviewCount(const std::vector<ReviewHistory>& histories);
// The mean binary cross-entropy of the reviews that the loss takes; 0 when there are none.
double LogLoss(const std::vector<ReviewHistory>& histories, const ModelParameters& w);

struct FitProgress {
  int Epoch = 0;  // from 1
  int Epochs = 0;
  double Done = 0.0;  // of the whole fit, 0 to 1
};
// Answers false to stop the fit.
using FitProgressCallback = std::function<bool(const FitProgress&)>;

struct FitResult {
  enum class Outcome {
    Improved,       // Parameters are fitted and lower the loss
    NotImproved,    // the fit doesn't lower the loss of the parameters in use, which stay
    TooFewReviews,  // fewer than kFewestReviewsToFit reviews; nothing was fitted
    Stopped,        // the progress callback stopped it; the parameters in use stay
  };
  Outcome What = Outcome::TooFewReviews;
  int Reviews = 0;
  double LossBefore = 0.0;  // with the parameters in use
  double LossAfter = 0.0;   // with Parameters
  ModelParameters Parameters{};
};

// Fits from the default parameters and compares the fit with the parameters in use on the same reviews.
// Deterministic: the same histories give the same fit.
FitResult FitParameters(const std::vector<ReviewHistory>& histories, const ModelParameters& inUse,
                        const FitProgressCallback& progress = {});

}  // namespace nalo
