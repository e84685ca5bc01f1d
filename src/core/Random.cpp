#include "core/Random.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace nalo {

ClockSeededRandom::ClockSeededRandom()
    : engine_(static_cast<unsigned>(std::chrono::high_resolution_clock::now().time_since_epoch().count())) {}

namespace {

// A sequence cut into blocks of about the square root of its length, so that taking out and putting in at a
// position costs a walk over the blocks and a shift inside one, not a shift of the whole sequence.
class BlockSequence {
 public:
  BlockSequence(std::size_t count) : blockSize_(std::max<std::size_t>(16, static_cast<std::size_t>(std::sqrt(count)))) {
    for (std::size_t first = 0; first < count; first += blockSize_) {
      std::vector<std::size_t>& block = blocks_.emplace_back();
      for (std::size_t i = first; i < std::min(count, first + blockSize_); ++i) block.push_back(i);
    }
  }

  std::size_t Take(std::size_t position) {
    auto block = blocks_.begin();
    while (position >= block->size()) position -= (block++)->size();
    const std::size_t value = (*block)[position];
    block->erase(block->begin() + static_cast<std::ptrdiff_t>(position));
    if (block->empty()) blocks_.erase(block);
    return value;
  }

  // position may be the length of the sequence: the value then goes last.
  void Put(std::size_t position, std::size_t value) {
    if (blocks_.empty()) blocks_.emplace_back();
    auto block = blocks_.begin();
    while (position > block->size() && std::next(block) != blocks_.end()) position -= (block++)->size();
    block->insert(block->begin() + static_cast<std::ptrdiff_t>(position), value);
    if (block->size() > 2 * blockSize_) {
      std::vector<std::size_t> upper(block->begin() + static_cast<std::ptrdiff_t>(blockSize_), block->end());
      block->resize(blockSize_);
      blocks_.insert(std::next(block), std::move(upper));
    }
  }

  std::vector<std::size_t> Values() const {
    std::vector<std::size_t> values;
    for (const auto& block : blocks_) values.insert(values.end(), block.begin(), block.end());
    return values;
  }

 private:
  std::size_t blockSize_;
  std::vector<std::vector<std::size_t>> blocks_;
};

}  // namespace

std::vector<std::size_t> ShuffledOrder(std::size_t count, RandomSource& random) {
  BlockSequence sequence(count);
  for (std::size_t k = count; k-- > 0;) {
    const auto target = static_cast<std::size_t>(random.Random(static_cast<int>(count)));
    sequence.Put(target, sequence.Take(k));
  }
  return sequence.Values();
}

}  // namespace nalo
