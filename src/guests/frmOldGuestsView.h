#pragma once
// "Πελάτες": the archive of former guests. Searched by arrival, departure, period, surname or
// name, sorted by a menu or a column title, counted; a row is shown as a card, changed or
// deleted; the returning guests and the e-mail export are opened from its menu. Created once
// and shown without a modal loop, it keeps its search, sort and grid between showings.

#include "guests/OldGuests.h"
#include "platform/db/DbQuery.h"
#include "kit/WidgetForm.h"

#include <QPointer>

class DbTableModel;
class QAction;
class QCheckBox;
class QDateEdit;
class QFrame;
class QLabel;
class QMenu;
class QPushButton;
class QSpinBox;
class QTableView;
class TNavigator;
class TTextEdit;
class TfrmOldGuestsRepeaters;

class TfrmOldGuestsView : public TFormDialog {
  Q_OBJECT
public:
  explicit TfrmOldGuestsView(DbConnection& db, QWidget* parent = nullptr);
  ~TfrmOldGuestsView() override;

  // The returning-guest lookup: the name is searched (name mode) at the next showing.
  void SetData(const QString& guestName);

  void FormShow() override;
  // The search modes of "Αναζήτηση"; a name mode with a typed name searches at once.
  void SetMode(TOldGuestsMode mode);
  TOldGuestsMode Mode() const { return mode_; }
  void btnSearchClick();
  // Sort tags 1..8 (menu "Ταξινόμηση" and the column titles); nothing while the list is empty.
  void SortBy(int tag);
  void mnGuestCountClick();
  void mnAverageAgeClick();
  void mnDeleteClick();
  void mnModifyClick();
  void mnViewGuestClick();
  // The booking sheet of the current row's booking; its passport pictures, one at a time.
  void mnViewBookingClick();
  void mnViewPassportsClick();
  void mnPassportFolderClick();
  void mnRepeatersClick();
  void mnExportEmailsClick();

  DbQuery& List() { return qryOldGuestsView_; }
  const TOldGuestsSort& Sort() const { return sort_; }

  QFrame* pnOldGuestsStatus;
  QLabel* lblYear;
  QSpinBox* spnYear;
  QCheckBox* cbCurrentYear;
  QLabel* lblFromDate;
  QDateEdit* dtpFromDate;
  QLabel* lblToDate;
  QDateEdit* dtpToDate;
  QLabel* lblName;
  TTextEdit* edName;
  QPushButton* btnSearch;
  QLabel* lblOldGuestsCount;
  QLabel* lblOldGuestsCountNum;
  TNavigator* dbnvGuestsView;
  QTableView* dbgrdOldGuests;

private:
  void OpenList();
  void ShowCount();
  void ApplyColors();
  bool HasRow() const;
  int CurrentRow() const;
  void SelectOldGuest(int oldGuestId);
  bool ReadCurrent(TOldGuest& oldGuest);
  void spnYearChange();
  void cbCurrentYearClick();
  // The card; with Ctrl held, the passport pictures.
  void dbgrdOldGuestsDblClick(Qt::KeyboardModifiers keys);
  void TitleClick(int column);

  DbConnection& db_;
  DbQuery qryOldGuestsView_;
  DbTableModel* model_;
  TOldGuestsList list_;
  TOldGuestsSort sort_;
  TOldGuestsMode mode_ = TOldGuestsMode::Period;
  QString pendingGuestName_;
  bool firstShowing_ = true;
  QHash<int, QAction*> modeItems_;
  QHash<int, QAction*> sortItems_;
  QPointer<TfrmOldGuestsRepeaters> repeaters_;
};
