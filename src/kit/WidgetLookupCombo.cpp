#include "kit/WidgetLookupCombo.h"

#include <QSignalBlocker>
#include <QStandardItemModel>

namespace {
// A name as the typed letters are compared with it: accents and other marks set aside, capitals
// and small letters (final sigma too) alike.
QString SearchForm(const QString& text) {
  QString s = text.normalized(QString::NormalizationForm_D);
  s.removeIf([](QChar c) { return c.category() == QChar::Mark_NonSpacing; });
  return s.toCaseFolded();
}

// The entries' model, whose match (the list's search by typed letters) compares in SearchForm.
class TLookupModel : public QStandardItemModel {
public:
  using QStandardItemModel::QStandardItemModel;
  QModelIndexList match(const QModelIndex& start, int role, const QVariant& value, int hits,
                        Qt::MatchFlags flags) const override {
    const Qt::MatchFlags kind = flags & Qt::MatchTypeMask;
    if (role != Qt::DisplayRole || kind != Qt::MatchStartsWith || (flags & Qt::MatchCaseSensitive) ||
        start.parent().isValid())
      return QStandardItemModel::match(start, role, value, hits, flags);
    const QString typed = SearchForm(value.toString());
    const int rows = rowCount();
    QModelIndexList found;
    const int end = flags & Qt::MatchWrap ? start.row() + rows : rows;
    for (int r = start.row(); r < end && (hits < 0 || found.size() < hits); ++r) {
      const QModelIndex i = index(r % rows, start.column());
      if (SearchForm(i.data(role).toString()).startsWith(typed)) found << i;
    }
    return found;
  }
};
}  // namespace

TLookupCombo::TLookupCombo(QWidget* parent) : QComboBox(parent) {
  setEditable(false);
  setModel(new TLookupModel(this));
}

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
