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
  };
  return steps;
}
