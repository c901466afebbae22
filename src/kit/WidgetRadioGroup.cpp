/*
 * Ties radio buttons to item indexes by giving each its position as its id in the QButtonGroup,
 * whose checkedId is -1 when none is checked.
 */
#include "kit/WidgetRadioGroup.h"

#include <QButtonGroup>
#include <QRadioButton>
#include <QVBoxLayout>

TRadioGroup::TRadioGroup(const QString& caption, const QStringList& items, QWidget* parent)
    : QGroupBox(caption, parent), group_(new QButtonGroup(this)), layout_(new QVBoxLayout(this)) {
  for (const QString& text : items) {
    auto* b = new QRadioButton(text, this);
    // The size is read before the button is appended, so ids run 0, 1, 2.
    group_->addButton(b, int(buttons_.size()));
    layout_->addWidget(b);
    buttons_ << b;
  }
}

int TRadioGroup::itemIndex() const { return group_->checkedId(); }

void TRadioGroup::setItemIndex(int index) {
  if (index >= 0 && index < count()) {
    buttons_[index]->setChecked(true);
    return;
  }
  // A button group with exclusive choice cannot uncheck its checked button directly.
  group_->setExclusive(false);
  for (QRadioButton* b : buttons_) b->setChecked(false);
  group_->setExclusive(true);
}

void TRadioGroup::setItemCaptions(const QStringList& captions) {
  // Two captions for three items leave the third unchanged; surplus captions are ignored.
  for (int i = 0; i < count() && i < captions.size(); ++i) buttons_[i]->setText(captions[i]);
}
