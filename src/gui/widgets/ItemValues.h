// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The per-item lists of the icon list widget: a colour or a picture index for each item, told to the control
// whenever one of them changes.

#include <QColor>
#include <QList>
#include <functional>
#include <utility>

namespace nalo {

// A list of values, one per item, that calls Changed after every change.
template <typename T>
class ItemValues {
 public:
  qsizetype Count() const { return values_.size(); }
  bool Has(qsizetype i) const { return i >= 0 && i < values_.size(); }
  T At(qsizetype i) const { return values_.at(i); }

  // An index without an entry is ignored.
  void Set(qsizetype i, T value) {
    if (!Has(i)) return;
    values_[i] = std::move(value);
    Notify();
  }
  void Append(T value) {
    values_.append(std::move(value));
    Notify();
  }
  void Clear() {
    values_.clear();
    Notify();
  }
  void Assign(QList<T> values) {
    values_ = std::move(values);
    Notify();
  }

  std::function<void()> Changed;

 private:
  void Notify() {
    if (Changed) Changed();
  }
  QList<T> values_;
};

using ItemColours = ItemValues<QColor>;
using ItemNumbers = ItemValues<int>;

}  // namespace nalo
