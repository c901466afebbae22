/*
 * Builds one table per record type that pairs database columns with struct fields, and turns lists
 * of column names into INSERT and UPDATE text. The helper TColumns collects the pairs through
 * chained calls, and the accessor functions keep the finished tables for the rest of the run.
 * Reading, binding, stored statements and change detection all walk these tables, so a column
 * added here takes part in all of them at once and must exist in the database. Keys differ by
 * table: most are assigned by the server, the room number is written like other columns, and some
 * tables have no key and can only be inserted into.
 */
#include "data/RecordTable.h"

#include "common/BookingRecord.h"
#include "common/DocumentRecords.h"
#include "common/GuestRecords.h"
#include "common/RateRecords.h"
#include "common/RoomRecord.h"
#include "common/RoomTypeRecord.h"
#include "common/ServiceRecords.h"
#include "common/TourOperRecord.h"

namespace {
// Backquotes let a column name that is also an SQL word, such as rank in room_types, stand as a
// plain name. Parameter names are built from the bare column name, so quoting must stay out of the
// column tables themselves.
QString quoted(const QString& column) { return u'`' + column + u'`'; }

// Builds a column table in the order the columns are named.
template <class R>
struct TColumns {
  // Grows with the chained calls below and is copied out by "return c.t" once the chain is
  // complete.
  TRecordTable<R> t;
  TColumns(const char* table, bool reopen) {
    t.table = QString::fromLatin1(table);
    t.reopenAfterWrite = reopen;
  }
  template <class T>
  TColumns& col(const QString& name, T R::*field, int maxChars = 0, unsigned flags = cfNone) {
    // The member pointer's type selects the variant alternative, and with it how ReadColumn and
    // FieldValue convert the value. A field of a type that TRecordField does not list fails to
    // compile here. maxChars has an effect on text fields only, where 0 means no limit.
    t.columns.push_back({name, TRecordField<R>(field), maxChars, flags});
    // Returning the builder itself is what lets the calls be chained.
    return *this;
  }
  template <class T>
  TColumns& col(const char* name, T R::*field, int maxChars = 0, unsigned flags = cfNone) {
    // Forwards to the QString overload, so that literals and names put together at run time end in
    // the same place. fromLatin1 is enough because the column names are plain ASCII.
    return col(QString::fromLatin1(name), field, maxChars, flags);
  }
  template <class T>
  TColumns& key(const char* name, T R::*field, int maxChars = 0) {
    // For keys that the server assigns: the column is read and can identify the row in an update's
    // WHERE, but writtenColumns leaves it out, so neither the insert nor the SET list sends it. A
    // value put into the field before an insert is therefore ignored.
    return col(name, field, maxChars, cfKey | cfAssigned);
  }
  // pattern holds "%1" for the number: "saizon_%1_ebk".
  template <class T, std::size_t N>
  TColumns& numbered(const char* pattern, const std::array<T R::*, N>& fields, int maxChars = 0) {
    // The position in the array decides the column number: with "saizon_%1_ebk", fields[0] goes to
    // saizon_1_ebk and fields[1] to saizon_2_ebk. Reordering the array would swap stored values
    // between columns, and lengthening it requires a further column in the database.
    for (std::size_t i = 0; i < N; ++i) col(QString::fromLatin1(pattern).arg(i + 1), fields[i], maxChars);
    return *this;
  }
};

// The five person blocks of rooms and old_guests.
template <class R>
void persons(TColumns<R>& c) {
  // Member pointers let one loop serve both record types, which must therefore have all twenty
  // fields under these exact names. Entry i of the four arrays belongs to the same person.
  const std::array<QString R::*, 5> names = {&R::name_1, &R::name_2, &R::name_3, &R::name_4, &R::name_5};
  const std::array<QDate R::*, 5> birthdays = {&R::birthday_1, &R::birthday_2, &R::birthday_3, &R::birthday_4,
                                               &R::birthday_5};
  const std::array<QString R::*, 5> passports = {&R::passport_1, &R::passport_2, &R::passport_3, &R::passport_4,
                                                 &R::passport_5};
  const std::array<QString R::*, 5> nationalities = {&R::nationality_1, &R::nationality_2, &R::nationality_3,
                                                     &R::nationality_4, &R::nationality_5};
  for (int i = 0; i < 5; ++i) {
    // i runs from 0 while the columns count from 1, so the first round adds name_1, birthday_1,
    // passport_1 and nationality_1. The limits apply to both record types alike, so text copied
    // from a room to a former guest is not cut any shorter there.
    c.col(QStringLiteral("name_%1").arg(i + 1), names[i], 80)
        .col(QStringLiteral("birthday_%1").arg(i + 1), birthdays[i])
        .col(QStringLiteral("passport_%1").arg(i + 1), passports[i], 30)
        .col(QStringLiteral("nationality_%1").arg(i + 1), nationalities[i], 60);
  }
}

// Receipts and invoices share their lines; only the names of id, series and number differ.
TRecordTable<TVoucherLine> voucherTable(const char* table, const char* prefix, bool sentDate) {
  using V = TVoucherLine;
  // "receipt" yields receipt_id, receipt_series and receipt_number, while "invoice" yields
  // invoice_id and so on; both sets fill the same id, series and number fields.
  const QString p = QString::fromLatin1(prefix);
  TColumns<V> c(table, false);
  // The same flags as key() sets, spelt out because key() takes a literal and this name is put
  // together at run time. The number of the document is an ordinary column, so the caller has to
  // supply it; only the id comes from the server.
  c.col(p + QStringLiteral("_id"), &V::id, 0, cfKey | cfAssigned)
      .col(p + QStringLiteral("_series"), &V::series, 4)
      .col(p + QStringLiteral("_number"), &V::number)
      .col("issue_date", &V::issue_date)
      .col("payment", &V::payment)
      .col("touroper_id", &V::touroper_id)
      .col("booking_number", &V::booking_number, 60)
      .col("food", &V::food, 4)
      .col("room_type", &V::room_type, 80)
      .col("room_number", &V::room_number, 16)
      .col("guest_name", &V::guest_name, 80)
      .col("arrival", &V::arrival)
      .col("departure", &V::departure)
      .col("pax", &V::pax)
      .col("rooms_net", &V::rooms_net)
      .col("rooms_vat", &V::rooms_vat)
      .col("food_net", &V::food_net)
      .col("food_vat", &V::food_vat)
      .col("vat_rooms", &V::vat_rooms)
      .col("vat_food", &V::vat_food);
  // Without the column, reading leaves sent_date in the record untouched and writing does not
  // mention it. Adding it for a table that lacks it would make every read of that table raise
  // DbError.
  if (sentDate) c.col("sent_date", &V::sent_date);
  return c.t;
}
}  // namespace

QString RecordInsertSql(const QString& table, const QStringList& columns) {
  // Both lists grow in the same loop, so the name and the parameter at a given position belong
  // together. For year and room_type_id they come out as "`year`, `room_type_id`" and ":year,
  // :room_type_id".
  QStringList names, params;
  for (const QString& c : columns) {
    names << quoted(c);
    params << u':' + c;
  }
  // The table name goes in unquoted because it may be a macro such as &receipts. The three texts
  // are passed to one arg call, which fills all places in a single pass and does not look for
  // place markers inside the inserted text.
  return QStringLiteral("INSERT INTO %1 ( %2 ) VALUES ( %3 )")
      .arg(table, names.join(QStringLiteral(", ")), params.join(QStringLiteral(", ")));
}

QString RecordUpdateSql(const QString& table, const QStringList& columns, const QString& key) {
  // An empty column list would give an UPDATE with nothing after SET, which is not valid SQL;
  // WriteChangedColumns returns early for that reason when no column has changed.
  QStringList sets;
  for (const QString& c : columns) sets << quoted(c) + QStringLiteral(" = :") + c;
  // The Old_ prefix keeps the key being searched for apart from a new value for the same column.
  // For rooms the text holds both `room_number` = :room_number in the SET list and `room_number` =
  // :Old_room_number in the WHERE. The key need not be among the columns, which is the usual case
  // for keys the server assigns.
  return QStringLiteral("UPDATE %1 SET %2 WHERE %3 = :Old_%4")
      .arg(table, sets.join(QStringLiteral(", ")), quoted(key), key);
}

const TRecordTable<TBooking>& BookingTable() {
  // Built by the lambda on the first call and kept until the program ends. Later calls return the
  // same object, so references to it and the pointers that keyColumn hands out stay valid. The
  // other accessors below work the same way.
  static const TRecordTable<TBooking> table = [] {
    using B = TBooking;
    // true makes WriteRecord open the query on its own select again after a write, provided the
    // query has one.
    TColumns<B> c("bookings", true);
    // The text limits count characters and apply both when reading and when writing. An error_note
    // of 25 characters is cut to 20, and since ChangedColumns compares the cut values, two notes
    // that differ only beyond that limit count as unchanged. bit_requests fills RequestFlags, the
    // one field here whose name differs from its column.
    c.key("booking_id", &B::booking_id)
        .col("hotel_id", &B::hotel_id)
        .col("old_guests_id", &B::old_guests_id)
        .col("booking_locked", &B::booking_locked)
        .col("booking_status", &B::booking_status)
        .col("booking_number", &B::booking_number, 60)
        .col("booking_date", &B::booking_date)
        .col("cancel_date", &B::cancel_date)
        .col("room_number", &B::room_number, 16)
        .col("booked_room_type_rank", &B::booked_room_type_rank)
        .col("booked_room_type_name", &B::booked_room_type_name, 80)
        .col("touroper_id", &B::touroper_id)
        .col("arrival", &B::arrival)
        .col("departure", &B::departure)
        .col("break_date", &B::break_date)
        .col("break_room_number", &B::break_room_number, 16)
        .col("break_done", &B::break_done)
        .col("break_status", &B::break_status)
        .col("food", &B::food, 4)
        .col("pax", &B::pax)
        .col("inf", &B::inf)
        .col("baby", &B::baby)
        .col("lead_name", &B::lead_name, 80)
        .col("name_1", &B::name_1, 80)
        .col("name_2", &B::name_2, 80)
        .col("name_3", &B::name_3, 80)
        .col("name_4", &B::name_4, 80)
        .col("note", &B::note, 160)
        .col("request", &B::request, 160)
        .col("email", &B::email, 80)
        .col("phone", &B::phone, 40)
        .col("ac", &B::ac)
        .col("ac_switch_off", &B::ac_switch_off)
        .col("safe_box", &B::safe_box)
        .col("days_1", &B::days_1)
        .col("days_2", &B::days_2)
        .col("days_3", &B::days_3)
        .col("rate_1", &B::rate_1)
        .col("rate_2", &B::rate_2)
        .col("rate_3", &B::rate_3)
        .col("pax_reduct", &B::pax_reduct)
        .col("early_booking", &B::early_booking)
        .col("non_refundable", &B::non_refundable)
        .col("opaque", &B::opaque)
        .col("discount_1_name", &B::discount_1_name)
        .col("discount_1_days", &B::discount_1_days)
        .col("discount_1_ammount", &B::discount_1_ammount)
        .col("discount_2_name", &B::discount_2_name)
        .col("discount_2_days", &B::discount_2_days)
        .col("discount_2_ammount", &B::discount_2_ammount)
        .col("discount_3_name", &B::discount_3_name)
        .col("discount_3_days", &B::discount_3_days)
        .col("discount_3_ammount", &B::discount_3_ammount)
        .col("food_days", &B::food_days)
        .col("food_rate", &B::food_rate)
        .col("food_early_booking", &B::food_early_booking)
        .col("food_non_refundable", &B::food_non_refundable)
        .col("food_opaque", &B::food_opaque)
        .col("food_disc_1_ammount", &B::food_disc_1_ammount)
        .col("food_disc_2_ammount", &B::food_disc_2_ammount)
        .col("food_disc_3_ammount", &B::food_disc_3_ammount)
        .col("error_correction", &B::error_correction)
        .col("error_note", &B::error_note, 20)
        .col("booking_total", &B::booking_total)
        .col("overnight_tax", &B::overnight_tax)
        .col("commission", &B::commission)
        .col("commission_to_pay", &B::commission_to_pay)
        .col("deposit", &B::deposit)
        .col("deposit_type", &B::deposit_type)
        .col("deposit_date", &B::deposit_date)
        .col("payoff_1", &B::payoff_1)
        .col("payoff_1_type", &B::payoff_1_type)
        .col("payoff_1_date", &B::payoff_1_date)
        .col("payoff_2", &B::payoff_2)
        .col("payoff_2_type", &B::payoff_2_type)
        .col("payoff_2_date", &B::payoff_2_date)
        .col("tax_payment_type", &B::tax_payment_type)
        .col("overbooking", &B::overbooking)
        .col("invoiced", &B::invoiced)
        .col("voucher_type", &B::voucher_type)
        .col("voucher_series", &B::voucher_series, 4)
        .col("voucher_number", &B::voucher_number)
        .col("bit_requests", &B::RequestFlags);
    return c.t;
  }();
  return table;
}

const TRecordTable<TRoom>& RoomTable() {
  static const TRecordTable<TRoom> table = [] {
    using R = TRoom;
    // The key is written too: an update may renumber the room (keyed by Old_room_number).
    TColumns<R> c("rooms", false);
    // cfKey without cfAssigned: the number is chosen by the program, so an insert must supply it
    // and an update sends it in the SET list as well. WriteRoom cuts the old number to the same 16
    // characters; the two limits have to change together.
    c.col("room_number", &R::room_number, 16, cfKey)
        .col("room_type_id", &R::room_type_id)
        .col("hotel_id", &R::hotel_id)
        .col("floor", &R::floor)
        .col("room_view_1", &R::room_view_1, 2)
        .col("room_view_2", &R::room_view_2, 2)
        .col("room_note", &R::room_note, 160)
        .col("beds_officialy", &R::beds_officialy)
        .col("single_beds", &R::single_beds)
        .col("double_beds", &R::double_beds)
        .col("available", &R::available)
        .col("wake_up", &R::wake_up)
        .col("booking_id", &R::booking_id);
    // Adds the guests' columns to the room's own row. ClearRoom depends on this: the blank names
    // and day-zero birthdays from EmptiedRoom reach the database through these columns.
    persons(c);
    return c.t;
  }();
  return table;
}

const TRecordTable<TTourOper>& TourOperTable() {
  static const TRecordTable<TTourOper> table = [] {
    using T = TTourOper;
    TColumns<T> c("touroper", true);
    // With cfExactlyOne a stored 2 in enabled reads as false, where an unmarked bool column would
    // read it as true. Writing knows only 0 and 1, so saving such a record as read turns the 2
    // into 0. The three numbered families take their column counts from the lengths of their field
    // arrays.
    c.key("touroper_id", &T::touroper_id)
        .col("enabled", &T::enabled, 0, cfExactlyOne)
        .col("display_name", &T::display_name, 80)
        .col("display_order", &T::display_order)
        .col("name", &T::name, 80)
        .col("profession", &T::profession, 80)
        .col("address_1", &T::address_1, 80)
        .col("address_2", &T::address_2, 80)
        .col("country", &T::country, 80)
        .col("afm", &T::afm, 30)
        .col("doy", &T::doy, 80)
        .col("email", &T::email, 80)
        .col("phone_1", &T::phone_1, 30)
        .col("phone_2", &T::phone_2, 30)
        .col("web", &T::web, 160)
        .col("online_touroper", &T::online_touroper)
        .col("commission", &T::commission)
        .col("commission_detached", &T::commission_detached)
        .col("voucher_type", &T::voucher_type)
        .col("invoices_send", &T::invoices_send)
        .col("air_cond", &T::air_cond)
        .col("safe_box", &T::safe_box)
        .col("food_set_prices", &T::food_set_prices)
        .col("plan_color", &T::plan_color)
        .col("cumulative_disc", &T::cumulative_disc)
        .col("early_book_payment", &T::early_book_payment)
        .col("disc_on_food", &T::disc_on_food)
        .numbered("saizon_%1_ebk", T::EarlyBookFields)
        .numbered("saizon_%1_nrf", T::NonRefundableFields)
        .numbered("saizon_%1_opq", T::OpaqueFields)
        .col("rates_set_id", &T::rates_set_id);
    return c.t;
  }();
  return table;
}

const TRecordTable<TRoomType>& RoomTypeTable() {
  static const TRecordTable<TRoomType> table = [] {
    using T = TRoomType;
    TColumns<T> c("room_types", true);
    // rank and room_type_id are separate columns: the id identifies the row and comes from the
    // server, while rank is an ordinary value that an update may change.
    c.key("room_type_id", &T::room_type_id)
        .col("rank", &T::rank)
        .col("double_ac", &T::double_ac)
        .col("room_type_name", &T::room_type_name, 80)
        .col("short_name", &T::short_name, 12)
        .col("pax", &T::pax)
        .col("inf", &T::inf)
        .col("num_of_rooms", &T::num_of_rooms)
        .col("color_font", &T::color_font)
        .col("color_background", &T::color_background);
    return c.t;
  }();
  return table;
}

const TRecordTable<TRates>& RatesTable() {
  static const TRecordTable<TRates> table = [] {
    using T = TRates;
    TColumns<T> c("rates", true);
    // rates_id identifies the row for updates only. LoadRates finds its row by rates_set_id,
    // room_type_id and year instead, so these three have to be filled in before a new row is
    // written or it will not be found again.
    c.key("rates_id", &T::rates_id)
        .col("year", &T::year)
        .col("room_type_id", &T::room_type_id)
        .col("rates_set_id", &T::rates_set_id)
        .col("rates_set_name", &T::rates_set_name, 40)
        .numbered("saizon_%1", T::SeasonFields);
    return c.t;
  }();
  return table;
}

const TRecordTable<TOffer>& OfferTable() {
  static const TRecordTable<TOffer> table = [] {
    using T = TOffer;
    TColumns<T> c("offers", true);
    // LoadOffers reads its rows through this table, so a column named here but missing from offers
    // stops the whole load with DbError. An invalid date in the record is sent as day zero, not as
    // NULL.
    c.key("offer_id", &T::offer_id)
        .col("offer_active", &T::offer_active)
        .col("disc_incl_food", &T::disc_incl_food)
        .col("touroper_type", &T::touroper_type)
        .col("touroper_id", &T::touroper_id)
        .col("offer_name", &T::offer_name, 80)
        .col("from_booking_date", &T::from_booking_date)
        .col("to_booking_date", &T::to_booking_date)
        .col("last_minute_days", &T::last_minute_days)
        .col("over_days", &T::over_days)
        .col("stay_from_date", &T::stay_from_date)
        .col("stay_to_date", &T::stay_to_date)
        .col("room_type_id", &T::room_type_id)
        .col("discount", &T::discount);
    return c.t;
  }();
  return table;
}

const TRecordTable<TCharge>& ChargeTable() {
  static const TRecordTable<TCharge> table = [] {
    using T = TCharge;
    TColumns<T> c("charges", true);
    // room_number and guest_name are stored with the charge as text, so later changes to the
    // room's row do not alter them.
    c.key("charge_id", &T::charge_id)
        .col("room_number", &T::room_number, 16)
        .col("guest_name", &T::guest_name, 80)
        .col("charge_date", &T::charge_date)
        .col("charge_name", &T::charge_name, 80)
        .col("ammount", &T::ammount)
        .col("user_name", &T::user_name, 40);
    return c.t;
  }();
  return table;
}

const TRecordTable<TBoard>& BoardTable() {
  static const TRecordTable<TBoard> table = [] {
    using T = TBoard;
    TColumns<T> c("board", true);
    // No column is marked as key; booking_id is an ordinary value here. StoreStatements therefore
    // stores an empty update, so rows can only be inserted through WriteRecord, and
    // WriteChangedColumns and KeySelectSql throw DbError for this table.
    c.col("booking_id", &T::booking_id)
        .col("from_date", &T::from_date)
        .col("to_date", &T::to_date)
        .col("food_type", &T::food_type, 4)
        .col("pax", &T::pax)
        .col("inf", &T::inf)
        .col("day_charge", &T::day_charge);
    return c.t;
  }();
  return table;
}

const TRecordTable<TLateCheckout>& LateCheckoutTable() {
  static const TRecordTable<TLateCheckout> table = [] {
    using T = TLateCheckout;
    TColumns<T> c("late_checkout", true);
    // Also without a key, which is why WriteLateCheckout passes mode 0.
    c.col("departure", &T::departure)
        .col("departure_room", &T::departure_room, 16)
        .col("latecheckout_room", &T::latecheckout_room, 16)
        .col("latecheckout_paid", &T::latecheckout_paid)
        .col("ammount", &T::ammount);
    return c.t;
  }();
  return table;
}

const TRecordTable<TOldGuest>& OldGuestTable() {
  static const TRecordTable<TOldGuest> table = [] {
    using T = TOldGuest;
    TColumns<T> c("old_guests", true);
    // The key is the former guest's own id. booking_id is a plain column, written with the rest,
    // so it does not decide which row an update reaches.
    c.key("old_guest_id", &T::old_guest_id)
        .col("booking_id", &T::booking_id)
        .col("hotel_id", &T::hotel_id)
        .col("room_number", &T::room_number, 16)
        .col("touroper_id", &T::touroper_id)
        .col("arrival", &T::arrival)
        .col("departure", &T::departure);
    persons(c);
    return c.t;
  }();
  return table;
}

const TRecordTable<TGuestOffer>& GuestOfferTable() {
  static const TRecordTable<TGuestOffer> table = [] {
    using T = TGuestOffer;
    TColumns<T> c("guests_offers", false);
    // touroper_name is stored next to touroper_id, so the offer keeps the name it was written with
    // even if the operator is renamed later.
    c.key("guest_offer_id", &T::guest_offer_id)
        .col("offer_date", &T::offer_date)
        .col("guest_name", &T::guest_name, 80)
        .col("arrival", &T::arrival)
        .col("departure", &T::departure)
        .col("touroper_id", &T::touroper_id)
        .col("touroper_name", &T::touroper_name, 80)
        .col("room_type_id", &T::room_type_id)
        .col("room_number", &T::room_number, 16)
        .col("food", &T::food, 4)
        .col("period_1_days", &T::period_1_days)
        .col("period_2_days", &T::period_2_days)
        .col("period_3_days", &T::period_3_days)
        .col("period_1_rate", &T::period_1_rate)
        .col("period_2_rate", &T::period_2_rate)
        .col("period_3_rate", &T::period_3_rate)
        .col("food_days", &T::food_days)
        .col("food_rate", &T::food_rate)
        .col("incl_ac", &T::incl_ac)
        .col("incl_safe", &T::incl_safe)
        .col("email", &T::email, 80)
        .col("phone", &T::phone, 40)
        .col("note", &T::note, 160);
    return c.t;
  }();
  return table;
}

const TRecordTable<TVoucherLine>& ReceiptTable() {
  // "&receipts" goes into the stored statements as it stands. The table is built once, and the
  // macro on the query that runs them decides which hotel's table is meant, so it must be set
  // before the statement runs.
  static const TRecordTable<TVoucherLine> table = voucherTable("&receipts", "receipt", false);
  return table;
}

const TRecordTable<TVoucherLine>& InvoiceTable() {
  // true adds sent_date, which the receipts lack.
  static const TRecordTable<TVoucherLine> table = voucherTable("&invoices", "invoice", true);
  return table;
}

const TRecordTable<TOvernightVoucher>& OvernightVoucherTable() {
  static const TRecordTable<TOvernightVoucher> table = [] {
    using T = TOvernightVoucher;
    TColumns<T> c("&overnight_tax", false);
    // No total is among the columns: ReadOvernightVoucher calls ComputeOvernightTotals after the
    // read. A new stored column that the totals depend on must be added here, or they will be
    // computed from whatever the record held before.
    c.key("overnight_id", &T::overnight_id)
        .col("overnight_series", &T::overnight_series, 4)
        .col("overnight_number", &T::overnight_number)
        .col("voucher_name", &T::voucher_name, 10)
        .col("voucher_series", &T::voucher_series, 4)
        .col("voucher_number", &T::voucher_number)
        .col("issue_date", &T::issue_date)
        .col("booking_number", &T::booking_number, 60)
        .col("num_of_rooms", &T::num_of_rooms)
        .col("guest_name", &T::guest_name, 80)
        .col("arrival", &T::arrival)
        .col("departure", &T::departure)
        .col("tax_per_night", &T::tax_per_night);
    return c.t;
  }();
  return table;
}

const TRecordTable<TTourOperPayment>& TourOperPaymentTable() {
  static const TRecordTable<TTourOperPayment> table = [] {
    using T = TTourOperPayment;
    TColumns<T> c("payments", false);
    // No key, so payments can be inserted through this table but not updated or looked up by key.
    c.col("saizon", &T::saizon)
        .col("touroper_id", &T::touroper_id)
        .col("ammount", &T::ammount)
        .col("payment_date", &T::payment_date)
        .col("payment_type", &T::payment_type);
    return c.t;
  }();
  return table;
}

const TRecordTable<TLaundry>& LaundryTable() {
  static const TRecordTable<TLaundry> table = [] {
    using T = TLaundry;
    TColumns<T> c("laundry", false);
    // linen_1 takes the first entry of LinenFields, linen_2 the second and so on, so the order of
    // that array is part of the stored format.
    c.key("laundry_id", &T::laundry_id)
        .col("trans_date", &T::trans_date)
        .col("direction", &T::direction)
        .numbered("linen_%1", T::LinenFields);
    return c.t;
  }();
  return table;
}
