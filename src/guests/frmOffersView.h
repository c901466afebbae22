#pragma once
// "Προβολή εκπτώσεων": the tour-operator offers of one year, listed, filtered, switched on and
// off, duplicated, entered, changed and deleted. Kept between showings; holds the general lock
// while it is open (a refused lock closes it again at once). Every change reloads the pricing
// engine's offers.

#include "guests/Offers.h"
#include "platform/db/DbQuery.h"
#include "kit/WidgetForm.h"

class DbTableModel;
class QMenu;
class QMenuBar;
class QTableView;

class TfrmOffersView : public TFormDialog {
  Q_OBJECT
public:
  explicit TfrmOffersView(DbConnection& db, QWidget* parent = nullptr);

  // Lists the offers of the filter; the number of rows.
  int RefreshOffers();
  void mnOffersViewClick();    // "Προβολή"
  void mnOffersNewClick();     // "Νέα"
  void mnOffersStatusClick();  // "Αλλαγή" / "Κατάστασης"
  void mnOffersModifyClick();  // "Αλλαγή" / "Προσφοράς"
  void mnOffersDuplicateClick();
  void mnOffersDeleteClick();

  // The offer_id of the grid's current row; 0 when the list is empty.
  int CurrentOfferId() const;
  // Makes the row of offerId current (when listed).
  void SelectOffer(int offerId);

  TOffersFilter Filter;
  bool HoldsGeneralLock() const { return locked_; }

  QMenuBar* mnOffers;
  QMenu* popOffers;
  QTableView* dbgrOffers;
  DbQuery qryOffers;

protected:
  void FormShow() override;
  void FormClose() override;

private:
  // Lists again and keeps the offer of offerId current when it is still listed.
  void Relist(int offerId);

  DbConnection& db_;
  DbTableModel* model_;
  bool locked_ = false;
};
