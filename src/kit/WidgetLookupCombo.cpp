#include "kit/WidgetLookupCombo.h"

#include <QSignalBlocker>

TLookupCombo::TLookupCombo(QWidget* parent) : QComboBox(parent) { setEditable(false); }

void TLookupCombo::setEntries(const QList<TLookupEntry>& entries) {
  const QSignalBlocker quiet(this);
  clear();
  for (const TLookupEntry& e : entries) addItem(e.name, e.key);
  setCurrentIndex(-1);
}

void TLookupCombo::selectFirst() {
  if (count() > 0) setCurrentIndex(0);
}

bool TLookupCombo::setKeyValue(int key) {
  const int index = findData(key);
  setCurrentIndex(index);
  return index >= 0;
}

std::optional<int> TLookupCombo::keyValue() const {
  if (currentIndex() < 0) return std::nullopt;
  return currentData().toInt();
}
