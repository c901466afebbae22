#pragma once
// The body of the main window: the arrivals (left) and departures (right) of the shown day
// under the date bar. The main window owns the day; this panel reads and shows it.

#include <QDate>
#include <QWidget>

class DbConnection;

class TAppDayView : public QWidget {
  Q_OBJECT
public:
  explicit TAppDayView(QWidget* parent = nullptr);

  // The connection the day queries run on (set before the first refresh).
  void SetConnection(DbConnection* db) { db_ = db; }

  QDate ShownDate() const { return shownDate_; }
  // Moves to the day and refreshes both lists, the caption and the counts.
  void SetShownDate(const QDate& day);
  // Both day queries for the shown day, the day caption and the two counts.
  void RefreshDay();
  // Re-reads both lists as their navigators' refresh does (the caption is not redrawn).
  void RefreshGrids();
  // Colours and grid lines of the date bar, headings and grids from the colour parameters.
  void ApplyColors();
  // Widths of the arrivals and departures halves.
  void SetHalfWidths(int arrivals, int departures);
  // Opens the day queries at start-up and closes them when the main window closes.
  void OpenQueries();
  void CloseQueries();

signals:
  // The shown day changed through the date bar.
  void shownDateChanged(const QDate& day);

protected:
  DbConnection* db_ = nullptr;
  QDate shownDate_ = QDate::currentDate();
};
