#pragma once
// The one keyed drop-down list (a lookup list): it shows names and hands back the key of the
// entry chosen. The entries come from the logic (ReadLookup over a statement, or any list of
// TLookupEntry), never from a window walking a dataset.
//
// An entry is chosen by typing its first letters, as in any list, in capitals or not and without
// the accents: "αν" finds "Άννα", as a Greek keyboard types a search without its accent key.

#include "platform/db/DbLookup.h"

#include <QComboBox>
#include <optional>

class TLookupCombo : public QComboBox {
  Q_OBJECT
public:
  explicit TLookupCombo(QWidget* parent = nullptr);

  // Replaces the entries; nothing is chosen afterwards (currentIndex -1). No change signal.
  void setEntries(const QList<TLookupEntry>& entries);
  // Chooses the first entry, when there is one.
  void selectFirst();
  // Chooses the entry of the key; none (currentIndex -1) when no entry has it. False then.
  bool setKeyValue(int key);
  // The key of the chosen entry; nothing when the list is empty or nothing is chosen.
  std::optional<int> keyValue() const;
};
