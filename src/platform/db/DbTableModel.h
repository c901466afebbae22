#pragma once
// The read-only table model over a fetched dataset (an open DbQuery): what a grid or a list
// shows, as Qt's model/view wants it, instead of a window walking the dataset's rows. Reload it
// after the query was (re)opened; a closed query shows no rows.
//
// By default it shows every field, headed by its name or a caption set for it. Given a column
// table it shows those fields in that order, with their titles and alignment. A model that
// shows some cells its own way (marks, sums) derives from it and overrides cellValue.
//
// The model never outlives its query: the query frees the models still over it when it goes
// (DbQueryReaders), so a window may keep the query as a member and give the model to the window
// or a grid as parent, whichever order they are freed in.

#include "platform/db/DbQuery.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QList>

struct TDbColumn {
  QString field;  // the dataset's field; empty for a column of the model's own (cellValue)
  QString title;
  Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
};

class DbTableModel : public QAbstractTableModel {
  Q_OBJECT
public:
  explicit DbTableModel(DbQuery& query, QObject* parent = nullptr);
  ~DbTableModel() override;
  // Call after the query was (re)opened.
  void reload();
  void setCaption(const QString& field, const QString& caption);
  // How date columns show (the program's short format by default).
  void setDateFormat(const QString& format) { dateFormat_ = format; }
  // Shows these columns instead of every field.
  void setColumns(const QList<TDbColumn>& columns);
  const QList<TDbColumn>& dbColumns() const { return columns_; }

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation o, int role = Qt::DisplayRole) const override;

  DbQuery& query() const { return *query_; }

protected:
  // What a cell shows (DisplayRole; EditRole gives the stored value): by default the field's
  // value, dates in the date format and day zero empty.
  virtual QVariant cellValue(int row, int column) const;
  // The dataset's column index of a model column (-1 for a column of the model's own).
  int fieldColumn(int column) const;

private:
  DbQuery* query_;
  QHash<QString, QString> captions_;
  QList<TDbColumn> columns_;
  QString dateFormat_ = QStringLiteral("dd/MM/yy");
};
