/*
 * Shows the tour-operator offers in a grid and runs the menu commands on its current row. FormShow
 * has to win the general lock before the query is opened, and FormClose closes the query and gives
 * the lock back. A command that changes offers takes the id from CurrentOfferId, does its work
 * through a dialog or a function on the table, then calls Relist. That reruns the query with
 * Filter and finds the offer again by id, since its row number may have moved. The menu bar and
 * the context menu share the same handlers.
 */
#include "guests/frmOffersView.h"

#include "common/UserSettings.h"
#include "data/Locks.h"
#include "data/RecordIO.h"
#include "guests/frmOfferModify.h"
#include "guests/frmOfferNew.h"
#include "guests/frmOffersFilter.h"
#include "kit/WidgetControls.h"
#include "platform/db/DbTableModel.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/WidgetModal.h"

#include <QHeaderView>
#include <QMenu>
#include <QMenuBar>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Grid positions, in the order of the setColumns list in the constructor: ocDiscount is 11, the
// twelfth entry there. A column moved or added in one place must be moved or added in the other,
// or cellValue formats the wrong cells. Entries without a case in cellValue still hold their
// place.
enum TOfferColumn {
  ocActive,
  ocTourOper,
  ocFood,
  ocName,
  ocFromBooking,
  ocToBooking,
  ocLastMinute,
  ocStayFrom,
  ocStayTo,
  ocRoomType,
  ocOverDays,
  ocDiscount
};

const Qt::Alignment Centred = Qt::AlignCenter;
const Qt::Alignment Left = Qt::AlignLeft | Qt::AlignVCenter;
const Qt::Alignment Right = Qt::AlignRight | Qt::AlignVCenter;

// The cells that show a mark, a kind or a blank instead of the stored value.
class TOffersModel : public DbTableModel {
public:
  using DbTableModel::DbTableModel;

protected:
  QVariant cellValue(int row, int column) const override {
    const DbQuery& q = query();
    // Looked up by name, so the order of the fields in the query is free, and a cell can use a
    // field that is no column of the grid, such as touroper_display_name.
    const auto field = [&](const char* name) { return q.value(row, q.fieldIndex(QLatin1String(name))); };
    switch (column) {
      case ocActive: return field("offer_active").toInt() ? QStringLiteral("√") : QString();
      case ocTourOper:
        return OfferTourOperText(field("touroper_type").toInt(), field("touroper_display_name").toString());
      case ocFood: return field("disc_incl_food").toInt() ? QStringLiteral("   √") : QString();
      case ocLastMinute:
      case ocOverDays: {
        const int n = field(column == ocLastMinute ? "last_minute_days" : "over_days").toInt();
        // Zero shows as a blank cell: 0 days gives an empty text, 7 gives the number 7.
        return n ? QVariant(n) : QVariant(QString());
      }
      case ocDiscount: return OfferDiscountText(Money::fromVariant(field("discount")));
      default: return DbTableModel::cellValue(row, column);
    }
  }
};

}  // namespace

TfrmOffersView::TfrmOffersView(DbConnection& db, QWidget* parent)
    : TFormDialog(parent), qryOffers(db, OffersListSql), db_(db) {
  setObjectName(QStringLiteral("frmOffersView"));
  setWindowTitle(QStringLiteral("Προβολή εκπτώσεων"));
  resize(1180, 520);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);

  mnOffers = new QMenuBar(this);
  mnOffers->setObjectName(QStringLiteral("mnOffers"));
  layout->setMenuBar(mnOffers);
  // Takes a QWidget because both the menu bar and the menus are passed in. The inner lambda copies
  // handler, as it runs long after this constructor has returned.
  const auto action = [this](QWidget* menu, const QString& name, const QString& caption,
                             void (TfrmOffersView::*handler)()) {
    AddMenuAction(menu, name, caption, this, [this, handler] { (this->*handler)(); });
  };
  action(mnOffers, QStringLiteral("mnOffersView"), QStringLiteral("Προβολή"), &TfrmOffersView::mnOffersViewClick);
  action(mnOffers, QStringLiteral("mnOffersNew"), QStringLiteral("Νέα"), &TfrmOffersView::mnOffersNewClick);
  QMenu* change = mnOffers->addMenu(QStringLiteral("Αλλαγή"));
  change->setObjectName(QStringLiteral("mnOffersChange"));
  action(change, QStringLiteral("mnOffersStatus"), QStringLiteral("Κατάστασης"), &TfrmOffersView::mnOffersStatusClick);
  action(change, QStringLiteral("mnOffersModify"), QStringLiteral("Προσφοράς"), &TfrmOffersView::mnOffersModifyClick);
  action(mnOffers, QStringLiteral("mnOffersDuplicate"), QStringLiteral("Διπλασιασμός"),
         &TfrmOffersView::mnOffersDuplicateClick);
  action(mnOffers, QStringLiteral("mnOffersDelete"), QStringLiteral("Διαγραφή"), &TfrmOffersView::mnOffersDeleteClick);

  popOffers = new QMenu(this);
  popOffers->setObjectName(QStringLiteral("popOffers"));
  QMenu* popChange = popOffers->addMenu(QStringLiteral("Αλλαγή"));
  action(popChange, QStringLiteral("popOffersStatus"), QStringLiteral("Κατάστασης"),
         &TfrmOffersView::mnOffersStatusClick);
  action(popChange, QStringLiteral("popOffersModify"), QStringLiteral("Προσφοράς"),
         &TfrmOffersView::mnOffersModifyClick);
  action(popOffers, QStringLiteral("popOffersDuplicate"), QStringLiteral("Διπλασιασμός"),
         &TfrmOffersView::mnOffersDuplicateClick);
  action(popOffers, QStringLiteral("popOffersDelete"), QStringLiteral("Διαγραφή"),
         &TfrmOffersView::mnOffersDeleteClick);

  dbgrOffers = MakeGridView(this, QStringLiteral("dbgrOffers"));
  model_ = new TOffersModel(qryOffers, dbgrOffers);
  // Keep this order in step with TOfferColumn.
  model_->setColumns({
      {QStringLiteral("offer_active"), QStringLiteral("Ενεργή"), Centred},
      {QStringLiteral("touroper_type"), QStringLiteral("Πράκτορας"), Left},
      {QStringLiteral("disc_incl_food"), QStringLiteral("Δτρ"), Left},
      {QStringLiteral("offer_name"), QStringLiteral("Όνομα έκπτωσης"), Left},
      {QStringLiteral("from_booking_date"), QStringLiteral("Κράτηση από"), Centred},
      {QStringLiteral("to_booking_date"), QStringLiteral("Κράτηση έως"), Centred},
      {QStringLiteral("last_minute_days"), QStringLiteral("Τελ.Στιγμή"), Centred},
      {QStringLiteral("stay_from_date"), QStringLiteral("Διαμονή από"), Centred},
      {QStringLiteral("stay_to_date"), QStringLiteral("Διαμονή έως"), Centred},
      {QStringLiteral("room_type_name"), QStringLiteral("Τύπος δωματίου"), Left},
      {QStringLiteral("over_days"), QStringLiteral("Ελάχ. Ημρ."), Centred},
      {QStringLiteral("discount"), QStringLiteral("Έκπτωση"), Right},
  });
  dbgrOffers->setModel(model_);
  // Without this policy the view does not emit customContextMenuRequested. The point arrives in
  // viewport coordinates, hence the mapping through viewport().
  dbgrOffers->setContextMenuPolicy(Qt::CustomContextMenu);
  Connect(dbgrOffers, &QTableView::customContextMenuRequested, this,
          [this](const QPoint& p) { popOffers->popup(dbgrOffers->viewport()->mapToGlobal(p)); });
  layout->addWidget(dbgrOffers);
}

void TfrmOffersView::FormShow() {
  // A refused lock leaves locked_ false and skips the query, and FormClose then has nothing to
  // release.
  locked_ = TRecordLocks(db_, CurrentUserName).LockAll();
  if (!locked_) {
    // The lock has said why; the window closes again without touching anyone's lock.
    CloseAfterShowing();
    return;
  }
  RefreshOffers();
  // Done once per showing and not in RefreshOffers, so a relist after a command keeps the widths
  // the user has set.
  dbgrOffers->resizeColumnsToContents();
}

void TfrmOffersView::FormClose() {
  qryOffers.close();
  // Reloaded after the close so that the grid lets go of the rows of the closed query.
  model_->reload();
  if (!locked_) return;
  // The window lets go of the lock either way: the connection's keeper deletes its row as soon as
  // the link answers.
  locked_ = false;
  TRecordLocks(db_, CurrentUserName).UnlockAll();
}

// The model is reloaded before a row is selected, because the selection must refer to the new
// rows. An empty result selects nothing and returns 0.
int TfrmOffersView::RefreshOffers() {
  const int rows = OpenOffers(qryOffers, Filter);
  model_->reload();
  if (rows > 0) dbgrOffers->selectRow(0);
  return rows;
}

int TfrmOffersView::CurrentOfferId() const {
  // With no current cell the first row is taken: three offers and no current index give the first
  // offer's id. In an empty list row 0 fails the check below and the result is 0.
  const int row = dbgrOffers->currentIndex().isValid() ? dbgrOffers->currentIndex().row() : 0;
  if (row >= qryOffers.recordCount()) return 0;
  return int(qryOffers.value(row, qryOffers.fieldIndex(QStringLiteral("offer_id"))).toInt());
}

// An id that is not listed leaves the selection alone; after RefreshOffers that is the first row.
void TfrmOffersView::SelectOffer(int offerId) {
  const int column = qryOffers.fieldIndex(QStringLiteral("offer_id"));
  for (int r = 0; r < qryOffers.recordCount(); ++r)
    if (qryOffers.value(r, column).toInt() == offerId) {
      dbgrOffers->selectRow(r);
      return;
    }
}

// Pass an id read before the call, because RefreshOffers moves the selection to the first row. An
// offerId of 0 leaves it there.
void TfrmOffersView::Relist(int offerId) {
  RefreshOffers();
  if (offerId) SelectOffer(offerId);
}

void TfrmOffersView::mnOffersViewClick() {
  TfrmOffersFilter filter(this);
  // A cancelled filter leaves Filter and the list as they are. An accepted one stays in Filter and
  // governs every later relist.
  if (ShowModal(filter) != QDialog::Accepted) return;
  int year = 0;
  bool active = false, inactive = false;
  filter.GetData(year, active, inactive);
  Filter = OffersFilter(year, active, inactive);
  RefreshOffers();
}

void TfrmOffersView::mnOffersNewClick() {
  const int current = CurrentOfferId();
  {
    TfrmOfferNew dialog(db_, this);
    ShowModal(dialog);
  }
  // Relists after a cancelled entry too, and goes back to the offer that was current before, not
  // to the new one.
  Relist(current);
}

void TfrmOffersView::mnOffersModifyClick() {
  const int id = CurrentOfferId();
  if (!id) return;
  TOffer offer;
  // Read fresh: the list may be older than the row.
  if (!ReadRecordByKey(db_, OfferTable(), id, offer)) {
    Relist(0);
    return;
  }
  {
    TfrmOfferModify dialog(db_, this);
    dialog.SetData(offer);
    ShowModal(dialog);
  }
  Relist(id);
}

void TfrmOffersView::mnOffersStatusClick() {
  const int id = CurrentOfferId();
  if (!id) return;
  ToggleOfferActive(db_, id);
  // When Filter no longer covers the offer's new state, it drops out of the list and the first row
  // becomes current.
  Relist(id);
}

void TfrmOffersView::mnOffersDuplicateClick() {
  const int id = CurrentOfferId();
  if (!id) return;
  DuplicateOffer(db_, id);
  // The original stays current, not its copy.
  Relist(id);
}

void TfrmOffersView::mnOffersDeleteClick() {
  const int id = CurrentOfferId();
  if (!id) return;
  // Any answer other than Yes leaves the offer in place.
  if (Dialogs().question(QStringLiteral("θέλετε να διαγράψετε την έκπτωση;"), {TMsgButton::Yes, TMsgButton::No},
                         QStringLiteral("Διαγραφή")) != TMsgButton::Yes)
    return;
  DeleteOffer(db_, id);
  // The deleted id can't be found again, so the first row is selected.
  Relist(0);
}
