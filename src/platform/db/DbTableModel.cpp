/*
 * Answers Qt's view calls straight from the query on each call, keeping no copy of its rows. An
 * empty column table means model columns are dataset fields one to one; otherwise fieldColumn maps
 * them, and cell text passes through cellValue.
 */
#include "platform/db/DbTableModel.h"

#include "platform/core/Dates.h"

DbTableModel::DbTableModel(DbQuery& query, QObject* parent) : QAbstractTableModel(parent), query_(&query) {
  query_->readers().add(this);
}

// Reaches through query_, so the query must still be alive here.
DbTableModel::~DbTableModel() { query_->readers().remove(this); }

// The reset is empty because the rows have already changed in the query; it makes views drop their
// old indexes and ask for counts and cells again.
void DbTableModel::reload() {
  beginResetModel();
  endResetModel();
}

void DbTableModel::setCaption(const QString& field, const QString& caption) {
  captions_[field.toLower()] = caption;
  // With no columns the last section would be -1, an invalid range to signal.
  if (columnCount() > 0) emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

void DbTableModel::setColumns(const QList<TDbColumn>& columns) {
  beginResetModel();
  columns_ = columns;
  endResetModel();
}

int DbTableModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() || !query_->isOpen() ? 0 : query_->recordCount();
}

int DbTableModel::columnCount(const QModelIndex& parent) const {
  if (parent.isValid()) return 0;
  return columns_.isEmpty() ? int(query_->fieldNames().size()) : int(columns_.size());
}

int DbTableModel::fieldColumn(int column) const {
  if (columns_.isEmpty()) return column;
  if (column < 0 || column >= columns_.size() || columns_[column].field.isEmpty()) return -1;
  return query_->fieldIndex(columns_[column].field);
}

QVariant DbTableModel::cellValue(int row, int column) const {
  const QVariant v = query_->value(row, fieldColumn(column));
  const int type = v.metaType().id();
  if (type == QMetaType::QDate || type == QMetaType::QDateTime) {
    // A moment loses its time here: 5 March 2024 14:30 shows as 05/03/24 in the default format,
    // while EditRole still gives the whole value.
    const QDate d = type == QMetaType::QDate ? v.toDate() : v.toDateTime().date();
    return !IsDayZero(d) ? d.toString(dateFormat_) : QString();
  }
  return v;
}

QVariant DbTableModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount()) return {};
  switch (role) {
    case Qt::DisplayRole: return cellValue(index.row(), index.column());
    case Qt::EditRole: return query_->value(index.row(), fieldColumn(index.column()));
    case Qt::TextAlignmentRole:
      if (columns_.isEmpty()) return {};
      return int(columns_[index.column()].alignment);
    default: return {};
  }
}

QVariant DbTableModel::headerData(int section, Qt::Orientation o, int role) const {
  if (role != Qt::DisplayRole) return {};
  if (o == Qt::Vertical) return section + 1;
  if (section < 0 || section >= columnCount()) return {};
  if (!columns_.isEmpty()) return columns_[section].title;
  const QString name = query_->fieldNames()[section];
  // Looked up in lower case, as setCaption stores it.
  return captions_.value(name.toLower(), name);
}
