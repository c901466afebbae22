#pragma once
// A drop-down list of keyed entries (a lookup list): it shows names and hands back the key of
// the entry chosen. The entries come from the logic (ReadLookup).

#include "platform/db/DbLookup.h"

#include <QComboBox>
#include <optional>

class TLookupCombo : public QComboBox {
  Q_OBJECT
public:
  explicit TLookupCombo(QWidget* parent = nullptr);

  // Replaces the entries; nothing is chosen afterwards (currentIndex -1).
  void setEntries(const QList<TLookupEntry>& entries);
  // Chooses the first entry, when there is one.
  void selectFirst();
  // The key of the chosen entry; nothing when the list is empty or nothing is chosen.
  std::optional<int> keyValue() const;
};
