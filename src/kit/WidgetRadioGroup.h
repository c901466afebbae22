#pragma once
// A captioned group of radio buttons chosen by item index, as the forms describe their choice
// groups ("Εκδίδεται": Απόδειξη / Τιμολόγιο / Ρώτησε). Index -1 means no item is chosen.

#include <QGroupBox>
#include <QStringList>

class QButtonGroup;
class QRadioButton;
class QVBoxLayout;

class TRadioGroup : public QGroupBox {
  Q_OBJECT
public:
  TRadioGroup(const QString& caption, const QStringList& items, QWidget* parent = nullptr);

  int itemIndex() const;
  // An index outside the items chooses none.
  void setItemIndex(int index);
  int count() const { return int(buttons_.size()); }
  QRadioButton* item(int index) const { return buttons_.at(index); }
  // Replaces the captions of the first items.
  void setItemCaptions(const QStringList& captions);

private:
  QButtonGroup* group_;
  QVBoxLayout* layout_;
  QList<QRadioButton*> buttons_;
};
