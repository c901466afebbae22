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
      // Nothing the older rows held is lost: the kept row takes every note of its room and day
      // (each text once, oldest first, joined by " / "; cut only past the column's 255
      // characters), and the mark the cleaning grid showed, the newest code that has one (a
      // note-only row's code has none). The merge is worked out once into a table of its own
      // from the rows as they stand, so that running the step again after a failure in its
      // middle writes the same values again and never merges a merged note twice.
      //
      // Changed after it was released, although a step is never edited: its first form deleted
      // the notes of the older rows. A database it ran on has one row per room and day (the
      // unique key holds it), so this form finds nothing to merge there and changes nothing; a
      // database still at version 1 keeps its notes. A new step could not bring them back.
      {2, R"sql(
CREATE TABLE IF NOT EXISTS cleaning_merge (
  kept_id               INT           NOT NULL PRIMARY KEY,
  kept_action           INT           NOT NULL,
  kept_note             VARCHAR(255)  NOT NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci
SELECT days.kept_id, shown.cleaning_action AS kept_action, LEFT(COALESCE(notes.merged, ''), 255) AS kept_note
  FROM (SELECT room_number, cleaning_date, MAX(cleaning_id) AS kept_id,
               COALESCE(MAX(CASE WHEN cleaning_action IN (0, 1, 2, 3, 4, 9, 10, 11, 12, 13, 14) THEN cleaning_id END),
                        MAX(cleaning_id)) AS shown_id
          FROM cleaning GROUP BY room_number, cleaning_date HAVING COUNT(*) > 1) AS days
  JOIN cleaning AS shown ON shown.cleaning_id = days.shown_id
  LEFT JOIN (SELECT room_number, cleaning_date, GROUP_CONCAT(note ORDER BY first_id SEPARATOR ' / ') AS merged
               FROM (SELECT room_number, cleaning_date, TRIM(cleaning_note) AS note, MIN(cleaning_id) AS first_id
                       FROM cleaning WHERE TRIM(cleaning_note) <> ''
                      GROUP BY room_number, cleaning_date, CAST(TRIM(cleaning_note) AS BINARY)) AS distinct_notes
              GROUP BY room_number, cleaning_date) AS notes
    ON notes.room_number = days.room_number AND notes.cleaning_date = days.cleaning_date;
UPDATE cleaning JOIN cleaning_merge ON cleaning.cleaning_id = cleaning_merge.kept_id
   SET cleaning.cleaning_action = cleaning_merge.kept_action, cleaning.cleaning_note = cleaning_merge.kept_note;
DELETE older FROM cleaning AS older
  JOIN cleaning AS newer ON newer.room_number = older.room_number
                        AND newer.cleaning_date = older.cleaning_date
                        AND newer.cleaning_id > older.cleaning_id;
DROP TABLE IF EXISTS cleaning_merge;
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
      // Each lock row names the server session that holds it (data/Locks.h), so that a row whose
      // session has ended (a program killed, a server restarted) is told from a live one. Rows
      // already there get none; the general lock of the upgrade that runs this step is marked as
      // the upgrade's, so that it is known for one if the upgrade dies before it ends.
      {6, R"sql(
ALTER TABLE lock_status
  ADD COLUMN IF NOT EXISTS holder_session VARCHAR(64) NOT NULL DEFAULT '' COMMENT 'the named lock its session holds' AFTER room_number;
UPDATE lock_status SET holder_session = LEFT(CONCAT('lumarin_upgrade_', DATABASE()), 64)
 WHERE table_name = '' AND record_id = -1 AND holder_session = ''
   AND IS_USED_LOCK(LEFT(CONCAT('lumarin_upgrade_', DATABASE()), 64)) = CONNECTION_ID();
)sql"},
  };
  return steps;
}
