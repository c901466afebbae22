// A group's bookings: the text sheet line by line, the order of the rooms, rooms without
// charge, done room moves, and the grid window's caption and total.
#include "bookings/BookingFixture.h"
#include "bookings/BookingSheet.h"
#include "bookings/OpenBookingView.h"
#include "bookings/frmBookingViewGroup.h"
#include "bookings/frmBookingsViewGroup.h"
#include "bookings/frmBookingView.h"
#include "platform/db/DbQuery.h"
#include "platform/ui/WidgetModal.h"

#include <QDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTableView>
#include <gtest/gtest.h>

// Seeds one group of rooms, B5, and checks it through three outlets: the text lines built from the
// bookings read, the grid window with its caption and totals, and the window that holds the text
// sheet. The tests share the rows that SetUp inserts, so the room order, the count of 3 and the
// total of 400.00 in all of them follow from that one insert. The windows are modal dialogs, so
// the tests read their contents inside a handler that has to be in place before the dialog opens.
class BookingGroup : public BookingFixture {
protected:
  // Rooms that never move carry the date 1899-12-30 and an empty second room. Room 201 has a done
  // move into 202 on 7 July, which lets the tests tell the room booked from the room the guests
  // are in.
  void SetUp() override {
    BookingFixture::SetUp();
    // Room "9" sorts before "102" as a number would; the cancelled room and the other group
    // must not show.
    exec(
        "INSERT INTO bookings (booking_status, booking_number, booking_date, touroper_id, room_number, "
        "arrival, departure, pax, inf, baby, name_1, request, booking_total, break_date, "
        "break_room_number, break_done, lead_name) VALUES "
        "(0, 'B5', '2025-01-10', 1, '102', '2025-07-05', '2025-07-10', 2, 1, 0, 'ΑΝΝΑ', 'ΘΕΑ', 300, "
        "'1899-12-30', '', 0, 'ΑΝΝΑ'),"
        "(0, 'B5', '2025-01-10', 1, '9', '2025-07-05', '2025-07-10', 1, 0, 1, 'ΣΟΦΙΑ', '', 0, "
        "'1899-12-30', '', 0, 'ΑΝΝΑ'),"
        "(2, 'B5', '2025-01-10', 1, '201', '2025-07-05', '2025-07-08', 2, 0, 0, 'ΚΩΣΤΑΣ', '', 100, "
        "'2025-07-07', '202', 1, 'ΚΩΣΤΑΣ'),"
        "(4, 'B5', '2025-01-10', 1, '103', '2025-07-05', '2025-07-06', 2, 0, 0, 'ΑΚΥΡΟ', '', 80, "
        "'1899-12-30', '', 0, ''),"
        "(0, 'B6', '2025-01-10', 1, '101', '2025-07-05', '2025-07-06', 2, 0, 0, 'ΑΛΛΟΣ', '', 80, "
        "'1899-12-30', '', 0, '')");
  }
};

// The persons add up to 7: 2 adults and 1 infant in 102, 1 adult and 1 baby in 9, 2 adults in 202.
// The room without charge therefore counts in the persons and the rooms, though its own block
// stops after the room line. The cost is 300 + 0 + 100 = 400; the cancelled room's 80 stays out.
TEST_F(BookingGroup, TextSheetListsEveryRoomAndTheTotals) {
  const QString d(35, u'-');
  // The moved room is listed under 202, its new room, and the move lines repeat that number. Empty
  // e-mail and telephone values still keep their lines, and the trailing blanks are part of the
  // text compared.
  const QStringList expected = {"Πράκτορας        : ALPHA",
                                "Αριθμός Κράτησης : B5",
                                "Ημερομ κράτησης  : Παρ 10/01/25",
                                "e-mail           : ",
                                "Τηλέφωνο         : ",
                                d,
                                "Άφιξη            : Σαβ 05/07/25",
                                "Αναχώρηση        : Τρι 08/07/25",
                                "Ημέρες           : 3",
                                "Δωμάτιο          : 202",
                                " ",
                                "Ημερ. μετακόμισης: Δευ 07/07/25",
                                "Νέο δωμάτιο      : 202",
                                " ",
                                "Άτομα            : 2",
                                "Όνομα 1          : ΚΩΣΤΑΣ",
                                "Κόστος           : 100.00  ",
                                d,
                                "Άφιξη            : Σαβ 05/07/25",
                                "Αναχώρηση        : Πεμ 10/07/25",
                                "Ημέρες           : 5",
                                "Δωμάτιο          : 9 - ΧΩΡΙΣ ΧΡΕΩΣΗ",
                                d,
                                "Άφιξη            : Σαβ 05/07/25",
                                "Αναχώρηση        : Πεμ 10/07/25",
                                "Ημέρες           : 5",
                                "Δωμάτιο          : 102",
                                "Άτομα            : 3",
                                "Όνομα 1          : ΑΝΝΑ",
                                "Αιτήματα         : ΘΕΑ",
                                "Κόστος           : 300.00  ",
                                d,
                                "Δωμάτια          : 3",
                                "Άτομα            : 7",
                                "Σύνολο κράτησης  : 400.00  "};
  const QStringList lines = GroupSheetLines("ALPHA", ReadGroupBookings(*db, "B5"));
  // Runs to the longer of the two lists; value() gives an empty string past the end, so a missing
  // or surplus line of text shows up as a mismatch with its index instead of an out-of-range
  // access.
  for (int i = 0; i < std::max(lines.size(), expected.size()); ++i)
    EXPECT_EQ(lines.value(i), expected.value(i)) << "line " << i;
}

TEST_F(BookingGroup, GridWindowShowsTheGroupAndOpensARoomsSheet) {
  TfrmBookingsViewGroup w(*db);
  w.SetData("ALPHA", "B5");
  w.show();
  EXPECT_EQ(w.windowTitle(), "Προβολή ομάδας  :  B5    ( 3 )");
  EXPECT_EQ(w.lbTotalCharge->text(), "400.00");
  EXPECT_EQ(w.lbArrival->text(), " Σαβ 05/07/25");
  // The lead names differ between the rooms of the group; the one shown matches the first row,
  // room 201.
  EXPECT_EQ(w.lbLeadName->text(), "ΚΩΣΤΑΣ");
  QAbstractItemModel* m = w.dbgrdDayView->model();
  QStringList rooms;
  // Column 1 holds the room as booked, so the moved stay reads 201 here while the text sheet says
  // 202.
  for (int r = 0; r < m->rowCount(); ++r) rooms << m->index(r, 1).data().toString();
  EXPECT_EQ(rooms, QStringList({"201", "9", "102"}));
  SaveGrab(w, "bookings_group");

  QString shown;
  // Installed before the double click, because the sheet opens while the signal is being emitted.
  // If another kind of dialog came up, shown would stay empty and the checks below would fail.
  SetModalHandler([&](QDialog& d) {
    if (auto* sheet = qobject_cast<TfrmBookingView*>(&d)) {
      sheet->show();
      shown = sheet->memBookingData->toPlainText();
    }
    return int(QDialog::Rejected);
  });
  // Row 2 is room 102, the last in the order checked above.
  w.dbgrdDayView->setCurrentIndex(m->index(2, 0));
  emit w.dbgrdDayView->doubleClicked(m->index(2, 0));
  // The handler refers to the local variable shown, so it is removed before that goes out of
  // scope.
  SetModalHandler({});
  EXPECT_TRUE(shown.contains("Δωμάτιο          : 102")) << shown.toStdString();
  EXPECT_TRUE(shown.contains("Πράκτορας        : ALPHA"));
  w.close();

  // B6 has a single room; once it is cancelled the group is empty, and the window must still open
  // with a count of 0 and no rows.
  exec("UPDATE bookings SET booking_status = 4 WHERE booking_number = 'B6'");
  TfrmBookingsViewGroup cancelled(*db);
  cancelled.SetData("ALPHA", "B6");
  cancelled.show();
  EXPECT_EQ(cancelled.windowTitle(), "Προβολή ομάδας  :  B6    ( 0 )");
  EXPECT_EQ(cancelled.dbgrdDayView->model()->rowCount(), 0);
}

TEST_F(BookingGroup, TextSheetWindowShowsTheGroupsLines) {
  QString shown;
  SetModalHandler([&](QDialog& d) {
    if (auto* sheet = qobject_cast<TfrmBookingViewGroup*>(&d)) {
      sheet->show();
      shown = sheet->memData->toPlainText();
      SaveGrab(*sheet, "booking_group_sheet");
    }
    return int(QDialog::Rejected);
  });
  OpenBookingGroupSheet(nullptr, *db, "ALPHA", "B5");
  SetModalHandler({});
  EXPECT_EQ(shown, GroupSheetLines("ALPHA", ReadGroupBookings(*db, "B5")).join(u'\n'));
  // Checks the ending against a fixed text as well, since the comparison above would also hold if
  // both sides were empty.
  EXPECT_TRUE(shown.endsWith("Σύνολο κράτησης  : 400.00  "));
}
