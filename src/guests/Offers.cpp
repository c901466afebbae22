/*
 * Lists, checks and writes the price offers and keeps the loaded offer cache in step with the
 * table. Input for new offers passes CheckNewOffer and is then expanded by NewOfferRows into the
 * rows that InsertOffers stores. Writes run under the general lock, and the cache is reloaded
 * after the lock's block has ended, so it picks up the stored state.
 */
#include "guests/Offers.h"

#include "common/NumberFormat.h"
#include "common/SqlConstants.h"
#include "common/SqlPeriod.h"
#include "data/Locks.h"
#include "data/RecordIO.h"
#include "data/RecordTable.h"
#include "platform/db/DbTransaction.h"

// Both boxes ticked mean the same as none, which is no restriction.
TOffersFilter OffersFilter(int year, bool showActive, bool showInactive) {
  if (showActive && showInactive) showActive = showInactive = false;
  return {year, showActive, showInactive};
}

// The two flags work together. With both false, an active offer passes the second comparison and
// an inactive one the first, so all are listed. With only show_active true, an active offer passes
// the first comparison and an inactive one fails both; show_unactive alone gives the reverse.
const QString OffersListSql = QStringLiteral(
                                  "SELECT offers.*, room_types.room_type_name AS room_type_name, "
                                  "touroper.display_name AS touroper_display_name, touroper.name AS touroper_name "
                                  "FROM offers "
                                  "LEFT JOIN room_types ON offers.room_type_id = room_types.room_type_id "
                                  "LEFT JOIN touroper ON offers.touroper_id = touroper.touroper_id "
                                  // An offer without a stay-from date prices nights of any year: every year lists it.
                                  "WHERE (") +
                              SqlInYear(QStringLiteral("stay_from_date"), QStringLiteral("offers_year")) +
                              QStringLiteral(
                                  " OR ( stay_from_date IS NULL ) OR "
                                  "( stay_from_date <= " SQL_DAY_ZERO
                                  " )) AND "
                                  "(( offer_active = :show_active ) OR ( NOT( offer_active )) = :show_unactive ) "
                                  "ORDER BY touroper_type, offer_name, stay_from_date;");

int OpenOffers(DbQuery& qryOffers, const TOffersFilter& filter) {
  qryOffers.close();
  // The text is set only when it differs, so reopening with another filter just binds new values.
  if (qryOffers.sql() != OffersListSql) qryOffers.setSql(OffersListSql);
  qryOffers.setInt(QStringLiteral("offers_year"), filter.Year);
  qryOffers.setBool(QStringLiteral("show_active"), filter.ShowActive);
  qryOffers.setBool(QStringLiteral("show_unactive"), filter.ShowInactive);
  qryOffers.open();
  return qryOffers.recordCount();
}

void ReloadOfferCache(DbConnection& db) {
  DbQuery q(db);
  LoadOffers(q);
}

// The offers are edited under the general lock (the offers view): every write checks it is
// still this desk's.
void InsertOffers(DbConnection& db, const QList<TOffer>& rows) {
  WriteUnderLock(db, {TRecordLock::General()}, [&] {
    DbQuery q(db);
    StoreStatements(q, OfferTable());
    for (const TOffer& o : rows) WriteOffer(q, 0, o);
  });
  ReloadOfferCache(db);
}

bool ToggleOfferActive(DbConnection& db, int offerId) {
  bool found = false;
  WriteUnderLock(db, {TRecordLock::General()}, [&] {
    // Read inside the lock, so the flag that is turned over is the stored one and not what a
    // window still shows.
    TOffer o;
    found = ReadRecordByKey(db, OfferTable(), offerId, o);
    if (!found) return;
    TOffer edited = o;
    // The only difference between the two copies, so no other column is written.
    edited.offer_active = !o.offer_active;
    WriteChangedColumns(db, OfferTable(), o, edited);
  });
  if (found) ReloadOfferCache(db);
  return found;
}

bool DuplicateOffer(DbConnection& db, int offerId) {
  TOffer o;
  if (!ReadRecordByKey(db, OfferTable(), offerId, o)) return false;
  // The copy's name is cut to 80 characters after the suffix is added.
  o.offer_name = (o.offer_name + QStringLiteral("-1")).left(80);
  InsertOffers(db, {o});
  return true;
}

void DeleteOffer(DbConnection& db, int offerId) {
  DbQuery q(db, QStringLiteral("DELETE FROM offers WHERE offer_id = :offer_id"));
  q.setInt(QStringLiteral("offer_id"), offerId);
  WriteUnderLock(db, {TRecordLock::General()}, [&] { q.execute(); });
  // The engine must stop applying a deleted offer as soon as it is gone.
  ReloadOfferCache(db);
}

// The same codes that NewOfferRows assigns: 0 classic, 1 online, anything else a single operator
// shown by name.
QString OfferTourOperText(int tourOperType, const QString& tourOperDisplayName) {
  switch (tourOperType) {
    case 0: return QStringLiteral("ΚΛΑΣΣΙΚΟΣ");
    case 1: return QStringLiteral("ONLINE");
    default: return tourOperDisplayName;
  }
}

// The sign chooses the unit: -5 is shown as an amount in euros, 10 as a percentage.
QString OfferDiscountText(const Money& discount) {
  return FormatAmount(QStringLiteral("%0.2f"), discount) +
         (discount < Money() ? QStringLiteral(" €") : QStringLiteral(" %"));
}

std::pair<QDate, QDate> WholeYearStay(int year) { return {QDate(year, 1, 1), QDate(year, 12, 31)}; }

namespace {
bool IsNoDate(const QDate& d) { return !d.isValid() || IsDayZero(d); }
bool TooEarlyStayDate(const QDate& d) { return d == QDate(2000, 1, 1) || d.year() < 2023; }
}  // namespace

// Returns the first failure, so the order decides which message is seen. Missing dates are tested
// first because an invalid date has year 0 and would otherwise be reported as too early.
TOfferCheck CheckNewOffer(const TNewOfferInput& in) {
  const TOffer& c = in.Common;
  if (IsNoDate(c.stay_from_date) || IsNoDate(c.stay_to_date)) return TOfferCheck::StayDatesMissing;
  if (c.offer_name.trimmed().isEmpty()) return TOfferCheck::EmptyName;
  if (in.OneTourOper && in.TourOperId <= 0) return TOfferCheck::NoTourOper;
  // OnlineDiscount also serves the single operator, so it is required for both; the classic
  // discount is ignored in that case and therefore not tested.
  if ((in.OneTourOper || in.Online) && in.OnlineDiscount.isZero()) return TOfferCheck::ZeroOnlineDiscount;
  if (!in.OneTourOper && in.Classic && in.ClassicDiscount.isZero()) return TOfferCheck::ZeroClassicDiscount;
  if (TooEarlyStayDate(c.stay_from_date)) return TOfferCheck::StayFromTooEarly;
  if (TooEarlyStayDate(c.stay_to_date)) return TOfferCheck::StayToTooEarly;
  return TOfferCheck::Ok;
}

// A single operator gives one row and overrides the other two choices. Otherwise Online and
// Classic each add a row with their own discount, so both ticked give two offers that differ in
// type and discount; neither gives an empty list.
QList<TOffer> NewOfferRows(const TNewOfferInput& in) {
  TOffer o = in.Common;
  o.offer_id = 0;
  o.offer_name = o.offer_name.trimmed();
  // A negative room type is stored as 0.
  if (o.room_type_id < 0) o.room_type_id = 0;
  if (in.OneTourOper) {
    o.touroper_type = 2;
    o.touroper_id = in.TourOperId;
    o.discount = in.OnlineDiscount;
    return {o};
  }
  QList<TOffer> rows;
  o.touroper_id = 0;
  if (in.Online) {
    o.touroper_type = 1;
    o.discount = in.OnlineDiscount;
    rows << o;
  }
  if (in.Classic) {
    o.touroper_type = 0;
    o.discount = in.ClassicDiscount;
    rows << o;
  }
  return rows;
}

// Equal dates pass, so a period of a single day is allowed.
TOfferCheck CheckChangedOffer(const TOffer& e) {
  if (e.offer_name.trimmed().isEmpty()) return TOfferCheck::EmptyName;
  if (e.from_booking_date > e.to_booking_date) return TOfferCheck::BookingDatesOrder;
  if (e.stay_from_date > e.stay_to_date) return TOfferCheck::StayDatesOrder;
  return TOfferCheck::Ok;
}

// Writes only the columns in which the two copies differ. The result stays true unless
// WriteChangedColumns clears it, and the cache is reloaded in either case.
bool SaveChangedOffer(DbConnection& db, const TOffer& asRead, const TOffer& edited) {
  bool found = true;
  WriteUnderLock(db, {TRecordLock::General()}, [&] { WriteChangedColumns(db, OfferTable(), asRead, edited, &found); });
  ReloadOfferCache(db);
  return found;
}
