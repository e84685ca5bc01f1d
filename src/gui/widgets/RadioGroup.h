// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A radio group: a titled box of radio buttons, one above the other, of which one is checked.

#include <QGroupBox>
#include <QStringList>
#include <vector>

class QButtonGroup;
class QRadioButton;

namespace nalo {

class RadioGroup : public QGroupBox {
  Q_OBJECT

 public:
  explicit RadioGroup(QWidget* parent = nullptr);

  // Replaces the items by one radio button per text; the index stays when it is still an item, else none is
  // checked.
  void SetItems(const QStringList& texts);
  // The index of the checked item, -1 when none is.
  int ItemIndex() const;
  void SetItemIndex(int index);

  std::vector<QRadioButton*> Items;

 private:
  QButtonGroup* buttons_;
};

}  // namespace nalo
