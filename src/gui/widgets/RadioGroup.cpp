// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/widgets/RadioGroup.h"

#include <QButtonGroup>
#include <QRadioButton>
#include <QVBoxLayout>

#include "gui/widgets/MakeNamed.h"

namespace nalo {

// Keeps each button's id in the exclusive button group equal to its position in Items, so the
// group's checked id serves as the item index, -1 for none.
RadioGroup::RadioGroup(QWidget* parent) : QGroupBox(parent), buttons_(new QButtonGroup(this)) {
  new QVBoxLayout(this);
}

void RadioGroup::SetItems(const QStringList& texts) {
  // Read first, because the checked button is about to be deleted.
  const int index = ItemIndex();
  for (QRadioButton* item : Items) delete item;
  Items.clear();
  for (int i = 0; i < texts.size(); ++i) {
    // The names derive from the box's own, so that must be set beforehand: "mode" gives "mode0",
    // "mode1".
    auto* item = MakeNamed<QRadioButton>(objectName() + QString::number(i), texts[i], this);
    buttons_->addButton(item, i);
    layout()->addWidget(item);
    Items.push_back(item);
  }
  SetItemIndex(index);
}

int RadioGroup::ItemIndex() const {
  return buttons_->checkedId();
}

void RadioGroup::SetItemIndex(int index) {
  if (index >= 0 && index < static_cast<int>(Items.size())) {
    Items[static_cast<std::size_t>(index)]->setChecked(true);
    return;
  }
  // An exclusive group keeps one button checked; it lets go only while it isn't exclusive.
  buttons_->setExclusive(false);
  for (QRadioButton* item : Items) item->setChecked(false);
  buttons_->setExclusive(true);
}

}  // namespace nalo
