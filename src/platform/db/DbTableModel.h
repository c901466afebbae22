#pragma once
// A read-only table model over an open DbQuery, for the grids. Headers are the field names
// unless a caption is set; the view reads the query's rows as they are.

#include "platform/db/DbQuery.h"

#include <QAbstractTableModel>

class DbTableModel : public QAbstractTableModel {
  Q_OBJECT
public:
  explicit DbTableModel(DbQuery& query, QObject* parent = nullptr);
  // Call after the query was (re)opened.
  void reload();
  void setCaption(const QString& field, const QString& caption);
  // How date columns show (the program's short format by default); money shows with two
  // decimals.
  void setDateFormat(const QString& format) { dateFormat_ = format; }

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation o, int role = Qt::DisplayRole) const override;

  DbQuery& query() const { return *query_; }

private:
  DbQuery* query_;
  QHash<QString, QString> captions_;
  QString dateFormat_ = QStringLiteral("dd/MM/yy");
};
