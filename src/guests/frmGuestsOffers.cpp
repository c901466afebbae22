/*
 * Lists the guest offers in a grid and starts what can be done with one: edit, view, delete, print
 * or turn into a booking. The handlers for an existing offer first call CurrentOffer, which reads
 * the record from the query at the grid's current row. After an edit or a delete, Refresh runs the
 * list again and puts the selection back. A conversion leaves its state in doubt_, which the next
 * conversion and the closing of the window both use.
 */
#include "guests/frmGuestsOffers.h"

#include "bookings/OpenBookingPrice.h"
#include "common/NumberFormat.h"
#include "data/RecordIO.h"
#include "guests/GuestOffers.h"
#include "guests/frmGuestOfferView.h"
#include "kit/WidgetControls.h"
#include "kit/WidgetDoubtWayOut.h"
#include "platform/db/DbError.h"
#include "platform/db/DbTableModel.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/WidgetModal.h"
#include "kit/WidgetNavigator.h"

#include <QMenu>
#include <QMenuBar>
#include <QTableView>
#include <QVBoxLayout>

// Shared by all windows of this class; while it is empty, CostingOn supplies the real dialog.
TGuestOfferCostingOpener TfrmGuestsOffers::CostingOpener;

namespace {

// The costing dialog on the window's connection, unless a test put another opener in place.
TGuestOfferCostingOpener CostingOn(DbConnection& db) {
  if (TfrmGuestsOffers::CostingOpener) return TfrmGuestsOffers::CostingOpener;
  // Holds the connection by reference, so the opener must not be called after the connection is
  // gone.
  return [&db](QWidget* owner, const TGuestOfferCostingInput& in) -> std::optional<TGuestOfferCosting> {
    TBookingPriceRequest request;
    request.Arrival = in.Arrival;
    request.Departure = in.Departure;
    request.Board = in.Board;
    request.RoomTypeId = in.RoomTypeId;
    const TBookingPriceResult r = OpenBookingPrice(db, owner, request);
    // An empty result tells the editor that the costing was not accepted, which a costing of zero
    // amounts could not.
    if (!r.Accepted) return std::nullopt;
    return TGuestOfferCosting{r.NightCharges, r.StayDays, r.FoodTotal, r.TourOperId};
  };
}

// The values are column positions and must keep the order of the setColumns list in the
// constructor. gcAccom is 8 and accom_price is the ninth entry there; a column inserted in one
// place only would put the money formats on the wrong fields.
enum TGuestOfferColumn {
  gcOfferDate,
  gcName,
  gcArrival,
  gcDeparture,
  gcDays,
  gcRoomType,
  gcRoom,
  gcFood,
  gcAccom,
  gcFoodPrice,
  gcTotal,
  gcSafe,
  gcAC,
  gcPhone,
  gcEmail,
  gcNote
};

const Qt::Alignment Left = Qt::AlignLeft | Qt::AlignVCenter;
const Qt::Alignment Right = Qt::AlignRight | Qt::AlignVCenter;
const Qt::Alignment Centred = Qt::AlignCenter;

// Formats the price columns and the two yes/no columns itself and leaves the rest to DbTableModel.
class TGuestOffersModel : public DbTableModel {
public:
  using DbTableModel::DbTableModel;

protected:
  QVariant cellValue(int row, int column) const override {
    const DbQuery& q = query();
    const auto field = [&](const char* name) { return q.value(row, q.fieldIndex(QLatin1String(name))); };
    switch (column) {
      case gcAccom: return FormatFloat(QStringLiteral("#,##"), Money::fromVariant(field("accom_price")));
      case gcFoodPrice: {
        const Money m = Money::fromVariant(field("food_price"));
        // A zero food price shows as a blank cell, while a zero total still goes through the
        // number format.
        return m.isZero() ? QString() : FormatFloat(QStringLiteral("#,##0.00"), m) + QStringLiteral(" ");
      }
      case gcTotal: return FormatFloat(QStringLiteral("#,##0.00"), Money::fromVariant(field("total_price")));
      // Any value other than zero shows the tick; a null reads as 0 and leaves the cell blank.
      case gcSafe: return field("incl_safe").toInt() ? QStringLiteral("√") : QString();
      case gcAC: return field("incl_ac").toInt() ? QStringLiteral("√") : QString();
      default: return DbTableModel::cellValue(row, column);
    }
  }
};

}  // namespace

TfrmGuestsOffers::TfrmGuestsOffers(DbConnection& db, QWidget* parent)
    : TFormDialog(parent), qryGuestsOffers(db, GuestOffersListSql), db_(db) {
  setObjectName(QStringLiteral("frmGuestsOffers"));
  setWindowTitle(QStringLiteral("Προσφορές πελατών"));
  resize(1200, 520);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);

  mnGuestsOffers = new QMenuBar(this);
  mnGuestsOffers->setObjectName(QStringLiteral("mnGuestsOffers"));
  layout->setMenuBar(mnGuestsOffers);
  popGuestsOffers = new QMenu(this);
  popGuestsOffers->setObjectName(QStringLiteral("popGuestsOffers"));
  using THandler = void (TfrmGuestsOffers::*)();
  // The menu bar, the popup menu and their print submenus are filled through this one helper. The
  // action keeps its own copy of the member pointer, since add ends with the constructor.
  const auto add = [this](QWidget* menu, const QString& name, const QString& caption, THandler handler) {
    AddMenuAction(menu, name, caption, this, [this, handler] { (this->*handler)(); });
  };
  add(mnGuestsOffers, QStringLiteral("mnNewOffer"), QStringLiteral("Νέα προσφορά"), &TfrmGuestsOffers::mnNewOfferClick);
  add(mnGuestsOffers, QStringLiteral("mnModify"), QStringLiteral("Αλλαγή"), &TfrmGuestsOffers::mnModifyClick);
  add(mnGuestsOffers, QStringLiteral("mnView"), QStringLiteral("Προβολή"), &TfrmGuestsOffers::mnViewClick);
  add(mnGuestsOffers, QStringLiteral("mnDelete"), QStringLiteral("Διαγραφή"), &TfrmGuestsOffers::mnDeleteClick);
  QMenu* print = mnGuestsOffers->addMenu(QStringLiteral("Εκτύπωση"));
  print->setObjectName(QStringLiteral("mnPrint"));
  add(print, QStringLiteral("mnPrintEnglish"), QStringLiteral("Στα αγγλικά"), &TfrmGuestsOffers::mnPrintEnglishClick);
  add(print, QStringLiteral("mnPrintGreek"), QStringLiteral("Στα ελληνικά"), &TfrmGuestsOffers::mnPrintGreekClick);
  add(mnGuestsOffers, QStringLiteral("mnToBooking"), QStringLiteral("Σε κράτηση"), &TfrmGuestsOffers::mnToBookingClick);

  // The popup repeats the menu bar's commands on the same handlers, except for the new offer,
  // which needs no selected row.
  add(popGuestsOffers, QStringLiteral("popModify"), QStringLiteral("Αλλαγή"), &TfrmGuestsOffers::mnModifyClick);
  add(popGuestsOffers, QStringLiteral("popView"), QStringLiteral("Προβολή"), &TfrmGuestsOffers::mnViewClick);
  add(popGuestsOffers, QStringLiteral("popDelete"), QStringLiteral("Διαγραφή"), &TfrmGuestsOffers::mnDeleteClick);
  QMenu* popPrint = popGuestsOffers->addMenu(QStringLiteral("Εκτύπωση"));
  add(popPrint, QStringLiteral("popPrintGreek"), QStringLiteral("Στα ελληνικά"), &TfrmGuestsOffers::mnPrintGreekClick);
  add(popPrint, QStringLiteral("popPrintEnglish"), QStringLiteral("Στα αγγλικά"),
      &TfrmGuestsOffers::mnPrintEnglishClick);
  add(popGuestsOffers, QStringLiteral("popToBooking"), QStringLiteral("Σε κράτηση"),
      &TfrmGuestsOffers::mnToBookingClick);

  dbgrGuestsOffers = MakeGridView(this, QStringLiteral("dbgrGuestsOffers"));
  // The model shows rows of qryGuestsOffers without owning it, so each opening or closing of the
  // query is followed by model_->reload().
  model_ = new TGuestOffersModel(qryGuestsOffers, dbgrGuestsOffers);
  model_->setColumns({
      {QStringLiteral("offer_date"), QStringLiteral("Ημερ.Προσφ."), Left},
      {QStringLiteral("guest_name"), QStringLiteral("Όνομα πελάτη"), Left},
      {QStringLiteral("arrival"), QStringLiteral("Άφιξη"), Left},
      {QStringLiteral("departure"), QStringLiteral("Αναχώρηση"), Left},
      {QStringLiteral("days"), QStringLiteral("Ημρ"), Right},
      {QStringLiteral("short_name"), QStringLiteral("Τύπος Δωμ."), Left},
      {QStringLiteral("room_number"), QStringLiteral("Αρ.Δωμ."), Left},
      {QStringLiteral("food"), QStringLiteral("Φαγ."), Left},
      {QStringLiteral("accom_price"), QStringLiteral("Διαμονή"), Right},
      {QStringLiteral("food_price"), QStringLiteral("Διατροφή"), Right},
      {QStringLiteral("total_price"), QStringLiteral("Σύνολο"), Right},
      {QStringLiteral("incl_safe"), QStringLiteral("Χρμ"), Centred},
      {QStringLiteral("incl_ac"), QStringLiteral("AC"), Centred},
      {QStringLiteral("phone"), QStringLiteral("Τηλέφωνο"), Left},
      {QStringLiteral("email"), QStringLiteral("e-mail"), Left},
      {QStringLiteral("note"), QStringLiteral("Σημείωση"), Left},
  });
  dbgrGuestsOffers->setModel(model_);
  dbgrGuestsOffers->setContextMenuPolicy(Qt::CustomContextMenu);
  // A table view gives the click position relative to its viewport, so the viewport and not the
  // grid translates it to the screen.
  Connect(dbgrGuestsOffers, &QTableView::customContextMenuRequested, this,
          [this](const QPoint& p) { popGuestsOffers->popup(dbgrGuestsOffers->viewport()->mapToGlobal(p)); });
  Connect(dbgrGuestsOffers, &QTableView::doubleClicked, this, [this] { mnViewClick(); });
  layout->addWidget(dbgrGuestsOffers);

  dbnvGuestsOffers = new TNavigator(QStringLiteral("dbnvGuestsOffers"), true, this);
  dbnvGuestsOffers->setView(dbgrGuestsOffers, [this] { Refresh(); });
  layout->addWidget(dbnvGuestsOffers);
}

void TfrmGuestsOffers::FormShow() {
  // The rows must be loaded before the columns can be fitted to them. The fitting happens on
  // showing only, so widths the user sets survive a later Refresh.
  Refresh();
  dbgrGuestsOffers->resizeColumnsToContents();
}

void TfrmGuestsOffers::FormClose() {
  qryGuestsOffers.close();
  // Without this the grid would go on asking for rows of a closed query.
  model_->reload();
}

void TfrmGuestsOffers::Refresh() {
  const QModelIndex current = dbgrGuestsOffers->currentIndex();
  // The position is remembered, not the offer, so after a change in the list another offer may be
  // selected.
  const int row = current.isValid() ? current.row() : 0;
  qryGuestsOffers.open();
  model_->reload();
  const int rows = qryGuestsOffers.recordCount();
  // Deleting the last of five offers leaves row at 4 and rows at 4, so row 3, the new last one, is
  // selected. An empty list selects nothing.
  if (rows > 0) dbgrGuestsOffers->selectRow(std::min(row, rows - 1));
}

bool TfrmGuestsOffers::CurrentOffer(TGuestOffer& offer, QString& roomTypeName) const {
  const QModelIndex current = dbgrGuestsOffers->currentIndex();
  // Without a current row the first one is taken. In an empty list row 0 is not below the count of
  // 0, so the result is false and offer stays unfilled.
  const int row = current.isValid() ? current.row() : 0;
  if (!qryGuestsOffers.isOpen() || row >= qryGuestsOffers.recordCount()) return false;
  // seek moves the query's position, which a const method may not do directly. The cast is needed
  // because reading the fields depends on that position.
  DbQuery& q = const_cast<DbQuery&>(qryGuestsOffers);
  q.seek(row);
  ReadGuestOffer(q, offer);
  roomTypeName = q.asText(QStringLiteral("room_type_name"));
  return true;
}

void TfrmGuestsOffers::mnNewOfferClick() {
  {
    // The inner block destroys the editor before the list is read again. Refresh follows a
    // cancelled editor as well.
    TfrmGuestsOffersNewModify editor(db_, this);
    editor.SetCostingOpener(CostingOn(db_));
    ShowModal(editor);
  }
  Refresh();
}

void TfrmGuestsOffers::mnModifyClick() {
  TGuestOffer offer;
  QString roomType;
  if (!CurrentOffer(offer, roomType)) return;
  {
    TfrmGuestsOffersNewModify editor(db_, this);
    editor.SetCostingOpener(CostingOn(db_));
    // This call is what separates changing an offer from entering a new one; mnNewOfferClick opens
    // the same editor without it.
    editor.SetData(offer);
    ShowModal(editor);
  }
  Refresh();
}

void TfrmGuestsOffers::mnViewClick() {
  TGuestOffer offer;
  QString roomType;
  if (!CurrentOffer(offer, roomType)) return;
  TfrmGuestOfferView view(this);
  view.SetData(offer, roomType);
  ShowModal(view);
}

void TfrmGuestsOffers::mnDeleteClick() {
  TGuestOffer offer;
  QString roomType;
  if (!CurrentOffer(offer, roomType)) return;
  // Anything but Yes keeps the offer, including closing the question without an answer.
  if (Dialogs().question(QStringLiteral("θέλετε να διαγράψετε την προσφορά;"), {TMsgButton::Yes, TMsgButton::No},
                         QStringLiteral("Διαγραφή προσφοράς : ") + offer.guest_name) != TMsgButton::Yes)
    return;
  // offer is a copy with its own id, so the delete does not depend on the grid's position after
  // the question.
  DeleteGuestOffer(db_, offer.guest_offer_id);
  Refresh();
}

void TfrmGuestsOffers::Print(bool english) {
  TGuestOffer offer;
  QString roomType;
  if (!CurrentOffer(offer, roomType)) return;
  PrintGuestOffer(offer, roomType, english);
}

void TfrmGuestsOffers::mnPrintEnglishClick() { Print(true); }
void TfrmGuestsOffers::mnPrintGreekClick() { Print(false); }

void TfrmGuestsOffers::mnToBookingClick() {
  TGuestOffer offer;
  QString roomType;
  if (!CurrentOffer(offer, roomType)) return;
  if (Dialogs().question(ConvertQuestion, {TMsgButton::Yes, TMsgButton::No}, offer.guest_name) != TMsgButton::Yes)
    return;
  bool found = false;
  try {
    // doubt_ outlives this call, so a second try can recognise that an earlier one did reach the
    // database. found then comes back true, and the message says that no second booking was made.
    ConvertGuestOffer(db_, offer, Now(), &doubt_, &found, ShowMessage);
  } catch (const DbError& e) {
    ShowMessage(e.text());
    return;
  }
  ShowMessage(found ? QStringLiteral("Η προσφορά είχε γίνει κράτηση με την προηγούμενη «Εισαγωγή»: δεν έγινε "
                                     "δεύτερη κράτηση.")
                    : QStringLiteral("Επιτυχής εισαγωγή!"));
}

void TfrmGuestsOffers::done(int result) {
  // Accepting, rejecting and closing a dialog all end in done, so an unsettled conversion is dealt
  // with here for each of them. With no value from DoubtWayOut the window stays open; otherwise it
  // closes with the result returned, which may differ from the one asked for.
  if (const auto out = DoubtWayOut(db_, doubt_, result)) TFormDialog::done(*out);
}
