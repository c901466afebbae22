#pragma once
// The tour operators' offers (table offers), the discounts the pricing engine applies night by
// night: the offers window's list of one year with its filter, the switch, the duplicate and the
// delete, and the rows its two editors write.
//
// Every change here, the delete included, reloads the engine's cache of offers (OfferCache)
// before it returns, so that the next price computed anywhere in the program follows at once.
// A change of several rows runs in one transaction and reloads after its commit.

#include "common/RateRecords.h"
#include "platform/core/Clock.h"
#include "platform/db/DbConnection.h"
#include "platform/db/DbQuery.h"

#include <QDate>
#include <QList>
#include <QString>
#include <utility>

// Which offers the window lists: those whose stay window starts in Year, active, inactive, or
// all of them when neither flag is set (the pair never has both set).
struct TOffersFilter {
  int Year = Today().year();
  bool ShowActive = true;
  bool ShowInactive = false;
};

// The filter of the filter dialog's answer: both boxes checked means every offer.
TOffersFilter OffersFilter(int year, bool showActive, bool showInactive);

// The list: every column of offers, the room type's room_type_name and the operator's
// touroper_display_name and touroper_name; parameters offers_year, show_active, show_unactive.
// A year lists the offers whose stay window starts in it and those without a stay-from date.
extern const QString OffersListSql;
// (Re)opens qryOffers on OffersListSql with the filter; returns the number of rows.
int OpenOffers(DbQuery& qryOffers, const TOffersFilter& filter);

// Reloads the pricing engine's cache of offers.
void ReloadOfferCache(DbConnection& db);

// The operations of the window on the offer of offerId; an offer that is gone meanwhile changes
// and creates nothing (false).
bool ToggleOfferActive(DbConnection& db, int offerId);
// A new row equal to the offer but for its name, which gets "-1" appended (cut to 80 characters).
bool DuplicateOffer(DbConnection& db, int offerId);
void DeleteOffer(DbConnection& db, int offerId);

// What the grid shows for the operator kind (type 2: the operator's display name) and the
// discount ("10.00 %", "-20.00 €").
QString OfferTourOperText(int tourOperType, const QString& tourOperDisplayName);
QString OfferDiscountText(const Money& discount);

// ---- the editors ---------------------------------------------------------------------------

inline const QString OfferFieldEmptyMessage = QStringLiteral("Αυτό το πεδίο δέν μπορεί να είναι κενό!");
inline const QString OfferStayDatesMessage = QStringLiteral("Λάθος ημερομηνιών διαμονής!");
inline const QString OfferDatesMessage = QStringLiteral("Λάθος ημερομηνιών!");
inline constexpr int OfferNameMaxChars = 40;

// The stay window an offer gets when its stay dates were left empty: the whole year.
std::pair<QDate, QDate> WholeYearStay(int year);

// What the new-offer dialog holds. Common carries the columns every new row shares (active,
// board, name, the four dates, the two day counts and the room type, 0 = every room type).
struct TNewOfferInput {
  TOffer Common;
  bool OneTourOper = false;  // one operator (type 2) instead of the kinds below
  int TourOperId = 0;
  bool Online = true;
  bool Classic = false;
  Money OnlineDiscount;  // also the discount of the one operator
  Money ClassicDiscount;
};

// Where a check of an editor failed; Ok when the rows may be written.
enum class TOfferCheck {
  Ok,
  StayDatesMissing,  // new dialog: a stay date is empty
  EmptyName,
  ZeroOnlineDiscount,
  ZeroClassicDiscount,
  StayFromTooEarly,  // new dialog: 1 January 2000 or a year before 2023
  StayToTooEarly,
  NoTourOper,         // new dialog: one operator asked for, none chosen
  BookingDatesOrder,  // change dialog: from-booking after to-booking
  StayDatesOrder,     // change dialog: from-stay after to-stay
};

TOfferCheck CheckNewOffer(const TNewOfferInput& input);
// The rows a new offer inserts: one type-2 row for one operator, else a type-1 row when
// Online and a type-0 row when Classic, in that order.
QList<TOffer> NewOfferRows(const TNewOfferInput& input);
// Inserts the rows in one transaction, then reloads the cache.
void InsertOffers(DbConnection& db, const QList<TOffer>& rows);

TOfferCheck CheckChangedOffer(const TOffer& edited);
// Writes the columns the change dialog changed against the offer as it was handed over, then
// reloads the cache. False when the offer is gone meanwhile.
bool SaveChangedOffer(DbConnection& db, const TOffer& asRead, const TOffer& edited);
