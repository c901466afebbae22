// The changes of the schema since its first installed version, oldest first (data/SchemaUpgrade.h).
//
// To change the schema: add a step at the end, numbered one past the last, and make the same
// change in db/schema.sql with its version there raised to that number. A step that any
// database may have received is never edited again: a fault it made is mended by a new step.
// Each step must finish what it started when run a second time after failing in its middle.

#include "data/SchemaUpgrade.h"

const std::vector<TSchemaStep>& SchemaSteps() {
  static const std::vector<TSchemaStep> steps = {
      // One cleaning row per room and day. Where two desks left more than one, the newest is kept:
      // the one with the highest cleaning_id, the last inserted (the table has no time column).
      {2, R"sql(
DELETE older FROM cleaning AS older
  JOIN cleaning AS newer ON newer.room_number = older.room_number
                        AND newer.cleaning_date = older.cleaning_date
                        AND newer.cleaning_id > older.cleaning_id;
ALTER TABLE cleaning
  DROP KEY IF EXISTS ix_cleaning_room_date,
  ADD UNIQUE KEY IF NOT EXISTS uq_cleaning_room_date (room_number, cleaning_date);
)sql"},
      // The indexes a period's statements need, so that a year costs the same however many years
      // the tables hold: an operator's bookings of a year and invoices of a year (the operator's
      // index alone reads all its years; the new ones begin with it and serve it as well), and
      // the former guests who left from a day on.
      {3, R"sql(
ALTER TABLE bookings
  DROP KEY IF EXISTS ix_bookings_touroper,
  ADD KEY IF NOT EXISTS ix_bookings_touroper_arrival (touroper_id, arrival);
ALTER TABLE a_invoices
  DROP KEY IF EXISTS ix_a_invoices_touroper,
  ADD KEY IF NOT EXISTS ix_a_invoices_touroper_issue (touroper_id, issue_date);
ALTER TABLE b_invoices
  DROP KEY IF EXISTS ix_b_invoices_touroper,
  ADD KEY IF NOT EXISTS ix_b_invoices_touroper_issue (touroper_id, issue_date);
ALTER TABLE old_guests
  ADD KEY IF NOT EXISTS ix_old_guests_departure (departure);
)sql"},
      // The board periods that meet a day or a year are read from the index of their last day,
      // from that day on: the index of the first day holds every period the hotel sold before.
      {4, R"sql(
ALTER TABLE board
  ADD KEY IF NOT EXISTS ix_board_to (to_date);
)sql"},
      // The VAT rates a receipt's or an invoice's line was issued with, so that a reprint names
      // them after the parameters change. Lines issued before keep -1, "not stored": their reprint
      // works the rates out from the stored net and VAT amounts.
      {5, R"sql(
ALTER TABLE a_receipts
  ADD COLUMN IF NOT EXISTS vat_rooms INT NOT NULL DEFAULT -1
    COMMENT 'VAT percent of accommodation at issue; -1 = not stored' AFTER food_vat,
  ADD COLUMN IF NOT EXISTS vat_food INT NOT NULL DEFAULT -1
    COMMENT 'VAT percent of board at issue; -1 = not stored' AFTER vat_rooms;
ALTER TABLE b_receipts
  ADD COLUMN IF NOT EXISTS vat_rooms INT NOT NULL DEFAULT -1
    COMMENT 'VAT percent of accommodation at issue; -1 = not stored' AFTER food_vat,
  ADD COLUMN IF NOT EXISTS vat_food INT NOT NULL DEFAULT -1
    COMMENT 'VAT percent of board at issue; -1 = not stored' AFTER vat_rooms;
ALTER TABLE a_invoices
  ADD COLUMN IF NOT EXISTS vat_rooms INT NOT NULL DEFAULT -1
    COMMENT 'VAT percent of accommodation at issue; -1 = not stored' AFTER food_vat,
  ADD COLUMN IF NOT EXISTS vat_food INT NOT NULL DEFAULT -1
    COMMENT 'VAT percent of board at issue; -1 = not stored' AFTER vat_rooms;
ALTER TABLE b_invoices
  ADD COLUMN IF NOT EXISTS vat_rooms INT NOT NULL DEFAULT -1
    COMMENT 'VAT percent of accommodation at issue; -1 = not stored' AFTER food_vat,
  ADD COLUMN IF NOT EXISTS vat_food INT NOT NULL DEFAULT -1
    COMMENT 'VAT percent of board at issue; -1 = not stored' AFTER vat_rooms;
)sql"},
  };
  return steps;
}
