#include "platform/db/DbTableModel.h"

DbTableModel::DbTableModel(DbQuery& query, QObject* parent)
    : QAbstractTableModel(parent), query_(&query) {}

void DbTableModel::reload() {
  beginResetModel();
  endResetModel();
}

void DbTableModel::setCaption(const QString& field, const QString& caption) {
  captions_[field.toLower()] = caption;
  if (columnCount() > 0) emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

int DbTableModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : query_->recordCount();
}

int DbTableModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : int(query_->fieldNames().size());
}

QVariant DbTableModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole)) return {};
  const QVariant v = query_->value(index.row(), index.column());
  if (role == Qt::DisplayRole) {
    const int type = v.metaType().id();
    if (type == QMetaType::QDate || type == QMetaType::QDateTime) {
      const QDate d = type == QMetaType::QDate ? v.toDate() : v.toDateTime().date();
      return d.isValid() && d != QDate(1899, 12, 30) ? d.toString(dateFormat_) : QString();
    }
  }
  return v;
}

QVariant DbTableModel::headerData(int section, Qt::Orientation o, int role) const {
  if (role != Qt::DisplayRole) return {};
  if (o == Qt::Vertical) return section + 1;
  if (section < 0 || section >= query_->fieldNames().size()) return {};
  const QString name = query_->fieldNames()[section];
  return captions_.value(name.toLower(), name);
}
