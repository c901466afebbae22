#pragma once
// "Προσφορές πελατών": the price offers to guests by arrival, kept between showings. New,
// change and delete; the offer's text, its printouts in English and Greek, and its conversion
// into an unallocated booking.

#include "platform/db/DbStoreInDoubt.h"
#include "common/GuestRecords.h"
#include "guests/frmGuestsOffersNewModify.h"
#include "platform/db/DbQuery.h"
#include "kit/WidgetForm.h"

class DbTableModel;
class QMenu;
class QMenuBar;
class QTableView;
class TNavigator;

class TfrmGuestsOffers : public TFormDialog {
  Q_OBJECT
public:
  explicit TfrmGuestsOffers(DbConnection& db, QWidget* parent = nullptr);

  // The costing dialog the editors price with (none: their "Κόστος" stays disabled).
  static TGuestOfferCostingOpener CostingOpener;

  void Refresh();
  void mnNewOfferClick();
  void mnModifyClick();
  void mnViewClick();
  void mnDeleteClick();
  void mnPrintEnglishClick();
  void mnPrintGreekClick();
  void mnToBookingClick();

  // The current row as a record with its amounts, and its room type's name; false when the
  // list is empty.
  bool CurrentOffer(TGuestOffer& offer, QString& roomTypeName) const;

  QMenuBar* mnGuestsOffers;
  QMenu* popGuestsOffers;
  QTableView* dbgrGuestsOffers;
  TNavigator* dbnvGuestsOffers;
  DbQuery qryGuestsOffers;

protected:
  // Every way out settles a store in doubt first (kit/WidgetDoubtWayOut.h).
  void done(int result) override;
  void FormShow() override;
  void FormClose() override;

private:
  void Print(bool english);

  DbConnection& db_;
  TStoreInDoubt doubt_;  // an offer made a booking told in doubt, settled before the next one
  DbTableModel* model_;
};
