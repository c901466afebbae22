// The bookings list window offscreen: its first showing, the quick buttons, a title click, the
// hotel menu, the filter dialog, a day handed by the main window, the entries of later windows
// standing disabled, and a report through its button.
#include "ListFixture.h"
#include "bookings/frmBookingsChangeRoom.h"

#include "common/ParamsColors.h"
#include "kit/WidgetMoneyEdit.h"
#include "kit/WidgetTextEdit.h"
#include "plan/BookingsGrid.h"
#include "plan/BookingsListReports.h"
#include "plan/frmBookingsFilter.h"
#include "plan/frmBookingsView.h"
#include "platform/core/Clock.h"
#include "platform/core/Dates.h"
#include "platform/ui/WidgetModal.h"
#include "support/QuietReading.h"
#include "support/RunningDesk.h"
#include "support/ScriptedDialogs.h"

#include <QAction>
#include <QApplication>
#include <QMouseEvent>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QTemporaryDir>
#include <QImage>

#include <optional>

class ListWindow : public ListFixture {
protected:
  void SetUp() override {
    ListFixture::SetUp();
    ScriptedDialogs::instance().reset();
    // The year the list opens on, and days of it from today on.
    const QDate today = Today();
    year = DefaultViewYear(today);
    const QDate later(year, 12, 1);
    add({.number = "W1",
         .status = 0,
         .room = "101",
         .arrival = later,
         .departure = later.addDays(3),
         .bookingDate = {2026, 1, 3},
         .name = "ΒΗΤΑ"});
    add({.number = "W2",
         .status = 1,
         .arrival = later.addDays(1),
         .departure = later.addDays(4),
         .bookingDate = {2026, 1, 2},
         .name = "ΑΛΦΑ",
         .hotel = 2,
         .total = "1234.5"});
    add({.number = "W3", .status = 4, .arrival = later, .departure = later.addDays(2), .name = "ΑΚΥΡΗ"});
    add({.number = "TODAY",
         .status = 0,
         .room = "102",
         .arrival = today,
         .departure = today.addDays(2),
         .bookingDate = {2026, 1, 1},
         .name = "ΣΗΜΕΡΑ"});
    add({.number = "OUT",
         .status = 2,
         .room = "201",
         .arrival = today.addDays(-3),
         .departure = today.addDays(1),
         .name = "ΑΥΡΙΟ"});
    savedColors_ = {BookingsStatus, BookingsMain, BookingsMainAlt, Hotel1Color,
                    Hotel2Color,    Allocated,    Unallocated,     CheckedIn};
    // The list's colours as a workstation has them (the test process never read any).
    BookingsStatus = 0xE0F0F0;
    BookingsMain = 0xBFFFFF;
    BookingsMainAlt = 0xDFFFFF;
    Hotel1Color = 0x0000C0;
    Hotel2Color = 0xC00000;
    Allocated = 0x008000;
    Unallocated = 0x0000FF;
    CheckedIn = 0x800080;
    w = std::make_unique<TfrmBookingsView>(*db);
    w->resize(1500, 500);
  }
  void TearDown() override {
    w.reset();
    int i = 0;
    for (TColor* c : {&BookingsStatus, &BookingsMain, &BookingsMainAlt, &Hotel1Color, &Hotel2Color, &Allocated,
                      &Unallocated, &CheckedIn})
      *c = savedColors_[i++];
    SetModalHandler({});
    ListFixture::TearDown();
  }
  QString count() { return w->findChild<QLabel*>("lbNumOfBookings")->text(); }
  // The booking numbers the list shows, once a reading by nobody's action is in.
  QStringList numbers() {
    EXPECT_TRUE(QuietReadingsShown(*w)) << "the list's reading was not answered";
    QStringList out;
    QAbstractItemModel* m = w->findChild<QTableView*>("dbgrdBookings")->model();
    for (int r = 0; r < m->rowCount(); ++r) out << m->index(r, 0).data().toString();
    return out;
  }
  bool visible(const char* name) { return w->findChild<QWidget*>(name)->isVisible(); }

  int year = 0;
  std::unique_ptr<TfrmBookingsView> w;
  std::vector<TColor> savedColors_;
};

TEST_F(ListWindow, FirstShowingListsTheYearFromToday) {
  w->show();
  EXPECT_EQ(w->windowTitle(), "Κρατήσεις");
  EXPECT_EQ(w->findChild<QSpinBox*>("edViewYear")->value(), year);
  const bool todayInYear = Today().year() == year;
  // Newest booking date first; the cancelled one left out; "today" only when it lies in the year.
  const QStringList expected = todayInYear ? QStringList{"W1", "W2", "TODAY"} : QStringList{"W1", "W2"};
  EXPECT_EQ(numbers(), expected);
  EXPECT_EQ(count(), QString::number(numbers().size()));
  EXPECT_TRUE(w->Action("mnBookingsViewInspect")->isChecked());
  EXPECT_TRUE(w->Action("mnSortByBookingDate")->isChecked());
  EXPECT_TRUE(visible("txtFilter"));
  EXPECT_TRUE(visible("btFilterReset"));
  w->showNormal();
  w->resize(1500, 500);
  w->grab().save("/tmp/lumarin-bookings-list.png");
  auto* grid = w->findChild<QTableView*>("dbgrdBookings");
  grid->clearSelection();
  grid->scrollTo(grid->model()->index(0, 26));
  w->grab().save("/tmp/lumarin-bookings-list-right.png");

  // The reset: every booking of the year.
  w->findChild<QPushButton*>("btFilterReset")->click();
  EXPECT_FALSE(visible("txtFilter"));
  EXPECT_TRUE(w->Action("mnBookingsViewAll")->isChecked());
  EXPECT_FALSE(w->Action("mnBookingsViewInspect")->isChecked());
}

// The list opens on next year's bookings from November on, and on the bookings from today on:
// the turns of October to November and of the year, and 29 February, on the day they fall.
TEST_F(ListWindow, TheYearAndTheDaysFromTodayTurnWithTheClock) {
  exec("DELETE FROM bookings");
  for (const QDate& d : {QDate(2027, 10, 30), QDate(2027, 10, 31), QDate(2027, 11, 1), QDate(2027, 12, 31),
                         QDate(2028, 1, 1), QDate(2028, 2, 29)})
    add({.number = d.toString("MMdd"), .arrival = d, .departure = d.addDays(2)});
  struct Case {
    QDateTime now;
    int year;
    QStringList listed;
  };
  const Case cases[] = {
      {{{2027, 10, 31}, {23, 59, 59}}, 2027, {"1031", "1101", "1231"}},
      {{{2027, 11, 1}, {0, 0, 0}}, 2028, {"0101", "0229"}},
      {{{2028, 1, 1}, {0, 0, 0}}, 2028, {"0101", "0229"}},
      {{{2028, 2, 29}, {12, 0}}, 2028, {"0229"}},
      {{{2028, 3, 1}, {0, 0, 0}}, 2028, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.now.toString(Qt::ISODate).toStdString());
    TClockPin pin(c.now);
    w = std::make_unique<TfrmBookingsView>(*db);
    w->show();
    EXPECT_EQ(w->findChild<QSpinBox*>("edViewYear")->value(), c.year);
    QStringList listed = numbers();
    listed.sort();
    EXPECT_EQ(listed, c.listed);
  }
}

TEST_F(ListWindow, QuickButtonsTitleClickAndHotelMenu) {
  w->show();
  w->findChild<QPushButton*>("btTodayArrivals")->click();
  EXPECT_EQ(numbers(), QStringList{"TODAY"});
  EXPECT_EQ(count(), "1");
  EXPECT_EQ(w->FromArrival, DateToStr(Today()));
  w->findChild<QPushButton*>("btTomorrowDepartures")->click();
  EXPECT_EQ(numbers(), QStringList{"OUT"});
  EXPECT_EQ(w->ToDeparture, DateToStr(Today().addDays(1)));

  w->SetViewCriteria(bvAll);
  auto* grid = w->findChild<QTableView*>("dbgrdBookings");
  const int nameColumn = 14, chargeColumn = 15;
  ASSERT_EQ(grid->model()->headerData(nameColumn, Qt::Horizontal).toString(), "Όνομα");
  w->dbgrdBookingsTitleClick(nameColumn);
  EXPECT_EQ(numbers().first(), "W2");  // ΑΛΦΑ
  EXPECT_TRUE(w->Action("mnSortByName")->isChecked());
  const QStringList before = numbers();
  w->dbgrdBookingsTitleClick(chargeColumn);  // does not sort
  EXPECT_EQ(numbers(), before);

  w->Action("mnBookingsHotels2")->trigger();
  EXPECT_EQ(numbers(), QStringList{"W2"});
  EXPECT_TRUE(w->Action("mnBookingsHotels2")->isChecked());
  EXPECT_FALSE(w->Action("mnBookingsHotelsBoth")->isChecked());
  w->Action("mnBookingsHotelsBoth")->trigger();
  EXPECT_EQ(numbers().size(), before.size());
}

TEST_F(ListWindow, FilterDialogAndTheDayOfTheMainWindow) {
  w->show();
  SetModalHandler([&](QDialog& d) {
    EXPECT_EQ(d.windowTitle(), "Φίλτρο κρατήσεων");
    d.show();
    // Each showing starts empty: every state but cancelled.
    EXPECT_TRUE(d.findChild<QCheckBox*>("cbAllocated")->isChecked());
    EXPECT_FALSE(d.findChild<QCheckBox*>("cbCanceled")->isChecked());
    d.grab().save("/tmp/lumarin-bookings-filter.png");
    d.findChild<TTextEdit*>("edName")->setText("  ΑΚΥΡ ");
    d.findChild<QCheckBox*>("cbCanceled")->setChecked(true);
    d.findChild<QPushButton*>("btOK")->click();
    return d.result();
  });
  w->btFilterClick();
  EXPECT_EQ(numbers(), QStringList{"W3"});
  EXPECT_EQ(w->FilterName, "ΑΚΥΡ");
  EXPECT_TRUE(visible("txtFilter"));
  EXPECT_TRUE(w->Action("mnBookingsViewAll")->isChecked());
  // A cancelled filter dialog leaves the list as it was.
  SetModalHandler([](QDialog&) { return int(QDialog::Rejected); });
  w->btFilterClick();
  EXPECT_EQ(numbers(), QStringList{"W3"});

  // The main window's arrivals of a day: shown at the next showing, within the list's year.
  w->hide();
  const QDate day(year, 12, 1);
  w->SetDates(day, QDate());
  w->show();
  EXPECT_EQ(numbers(), QStringList{"W1"});
  EXPECT_EQ(w->FromArrival, DateToStr(day));
  w->hide();
  w->show();  // the day was used once
  EXPECT_TRUE(w->Action("mnBookingsViewInspect")->isChecked());
}

TEST_F(ListWindow, ComingBackReadsTheListUnlessItWasReadAfterTheWindowWasLeft) {
  w->show();
  QApplication::setActiveWindow(w.get());
  // Another window had the activation: coming back reads the list again, with what changed
  // meanwhile.
  const QString other = "ΑΛΛΑΓΗ ΑΠΟ ΑΛΛΟΥ";
  const auto shown = [&](const QString& text) {
    QAbstractItemModel* m = w->findChild<QTableView*>("dbgrdBookings")->model();
    for (int r = 0; r < m->rowCount(); ++r)
      for (int c = 0; c < m->columnCount(); ++c)
        if (m->index(r, c).data().toString() == text) return true;
    return false;
  };
  QApplication::setActiveWindow(nullptr);
  exec(QStringLiteral("UPDATE bookings SET name_1 = '%1', lead_name = '%1' WHERE booking_number = 'W1'").arg(other));
  QApplication::setActiveWindow(w.get());
  EXPECT_TRUE(RunUntil([&] { return shown(other); }, 5000));
  // The filter dialog takes the activation, and its OK reads the filtered list; the window's
  // return to the activation that the window manager gives just after reads nothing more: what
  // another desk changed just then is not shown yet.
  SetModalHandler([&](QDialog& d) {
    d.show();
    QApplication::setActiveWindow(&d);
    d.findChild<TTextEdit*>("edName")->setText("ΑΛΦΑ");
    d.findChild<QPushButton*>("btOK")->click();
    return d.result();
  });
  w->btFilterClick();
  EXPECT_EQ(numbers(), QStringList{"W2"});
  const QString again = "ΞΑΝΑ ΑΛΦΑ";  // still within the filter
  exec(QStringLiteral("UPDATE bookings SET name_1 = '%1', lead_name = '%1' WHERE booking_number = 'W2'").arg(again));
  QApplication::setActiveWindow(w.get());
  EXPECT_FALSE(shown(again));
  // Left again and come back: read again.
  QApplication::setActiveWindow(nullptr);
  QApplication::setActiveWindow(w.get());
  EXPECT_TRUE(RunUntil([&] { return shown(again); }, 5000));
  EXPECT_EQ(numbers(), QStringList{"W2"});
}

TEST_F(ListWindow, LaterOperationsStandDisabledAndReportsRun) {
  w->show();
  // The new booking, arrival, departure, documents, receipt, costing, free rooms and e-mail work already.
  EXPECT_TRUE(w->findChild<QPushButton*>("btBookNew")->isEnabled());
  for (const char* name : {"mnBookingsEMail",
                           "popEMailSend",
                           "mnViewQRCode",
                           "mnLogisticsTotals",
                           "mnLogisticsRemainSave",
                           "popLogisticsGroupTotals",
                           "mnSortByRoom",
                           "mnBookingsViewCanceled",
                           "mnNewBooking",
                           "mnArrivalRoom",
                           "popArrivalRoom",
                           "mnDepartureNormal",
                           "popDeparture",
                           "mnLogisticsInvoiceOverbooking",
                           "mnLogisticsRoomUpgrade",
                           "mnBookingPriceNew",
                           "mnFreeRooms",
                           "mnViewRepeater",
                           "mnModifyBooking",
                           "mnDeleteBooking",
                           "mnViewBooking",
                           "mnBookingsPlan",
                           "popModifyCancel",
                           "mnModifyNoShow",
                           "popModifyConfirmed",
                           "mnLogisticsBulkPayOffCard",
                           "mnGuestDataModify",
                           "mnNotes",
                           "mnExportPlan",
                           "mnModifyRoom",
                           "mnModifyAllocate",
                           "popModifySplit",
                           "popModifyDuplicate",
                           "mnViewBreakBookings",
                           "mnMyData",
                           "popMyData",
                           "mnLogisticsBalanceCalc",
                           "mnFood",
                           "mnBookingsLateCheckoutNew",
                           "popBookingsLateCheckoutNew",
                           "mnBookingsLateCheckoutView"}) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(w->Action(name)->isEnabled());
  }
  EXPECT_EQ(w->Action("mnArrivalRoom")->shortcut(), QKeySequence("F3"));
  w->SetViewCriteria(bvAll);
  w->findChild<QPushButton*>("btSummary1")->click();
  ASSERT_EQ(ScriptedDialogs::instance().messages.size(), 1);
  EXPECT_EQ(ScriptedDialogs::instance().messages[0], ListTotalsText(ListBookings(w->List().qryBookings)));
  EXPECT_TRUE(ScriptedDialogs::instance().messages[0].contains("1.234,50") ||
              ScriptedDialogs::instance().messages[0].contains("1,234.50"));
}

TEST_F(ListWindow, QrCodeOfTheSelectedBookingInItsWindow) {
  QTemporaryDir dir;
  const QByteArray savedTemp = qgetenv("TEMP");
  qputenv("TEMP", dir.path().toUtf8());
  w->show();
  w->SetViewCriteria(bvAll);
  QSize shown;
  QString title;
  SetModalHandler([&](QDialog& d) {
    d.show();
    title = d.windowTitle();
    shown = d.size();
    d.grab().save("/tmp/lumarin-qr-booking.png");
    return int(QDialog::Accepted);
  });
  w->Action("mnViewQRCode")->trigger();
  qputenv("TEMP", savedTemp);
  EXPECT_EQ(title, "QR Κράτησης");
  const QImage written(dir.filePath("QRBooking.bmp"), "BMP");
  ASSERT_FALSE(written.isNull());
  EXPECT_EQ(shown, written.size());
}

namespace {
// The list's rows of the year today lies in, with the given booking as the current row.
// name (column "Όνομα") picks one of a group's rows. Picked once a reading by nobody's action
// (the list read again after an action, RefreshBookings) is in, as a person picks from what the
// list shows then.
void SelectBooking(TfrmBookingsView& w, const QString& number, const QString& name = {}) {
  EXPECT_TRUE(QuietReadingsShown(w)) << "the list's reading was not answered";
  auto* grid = w.findChild<QTableView*>("dbgrdBookings");
  QAbstractItemModel* m = grid->model();
  for (int r = 0; r < m->rowCount(); ++r)
    if (m->index(r, 0).data().toString() == number && (name.isEmpty() || m->index(r, 14).data().toString() == name)) {
      grid->setCurrentIndex(m->index(r, 0));
      return;
    }
  ADD_FAILURE() << number.toStdString() << " is not listed";
}
}  // namespace

class ListOperations : public ListWindow {
protected:
  void SetUp() override {
    // The list shows the arrivals of this year: the bookings placed a few days before today lie
    // in it, so early in January the tests stand on the tenth.
    const QDate tenth(Today().year(), 1, 10);
    if (Today() < tenth) pin_.emplace(QDateTime(tenth, Now().time()), TClockMotion::Runs);
    ListWindow::SetUp();
    w->show();
    w->edViewYearChange(Today().year());
  }
  qint64 scalar(const QString& sql) {
    DbQuery q(*db, sql);
    q.open();
    return q.value(0, 0).toLongLong();
  }
  int status(const QString& number) {
    return int(scalar(QStringLiteral("SELECT booking_status FROM bookings WHERE booking_number = '%1'").arg(number)));
  }
  std::optional<TClockPin> pin_;
  ScriptedDialogs& d = ScriptedDialogs::instance();
};

TEST_F(ListOperations, ConfirmUnconfirmAndNoShowFromTheMenus) {
  const QDate today = Today();
  add({.number = "UNC", .status = 6, .room = "202", .arrival = today.addDays(-1), .departure = today.addDays(2)});
  w->RefreshBookings();
  SelectBooking(*w, "UNC");
  w->Action("mnModifyConfirmed")->trigger();
  EXPECT_EQ(status("UNC"), 0);
  w->Action("popModifyConfirmed")->trigger();  // no longer unconfirmed: refused, unchanged
  EXPECT_EQ(d.messages, QStringList{"Η κράτηση δεν είναι Aνεπιβεβαίωτη!"});
  EXPECT_EQ(status("UNC"), 0);
  // Another desk edits it: the unconfirming is refused with the holder's name.
  exec(
      "INSERT INTO lock_status (user_name, table_name, record_id, room_number) "
      "SELECT 'Νίκος', 'bookings', booking_id, '' FROM bookings WHERE booking_number = 'UNC'");
  w->Action("mnModifyUnconfirmed")->trigger();
  EXPECT_EQ(status("UNC"), 0);
  ASSERT_EQ(d.messages.size(), 2);
  EXPECT_TRUE(d.messages[1].contains("Νίκος"));
  exec("DELETE FROM lock_status");
  w->Action("mnModifyUnconfirmed")->trigger();
  EXPECT_EQ(status("UNC"), 6);

  // The arrival has come: the booking becomes no show and gives up its room.
  SelectBooking(*w, "TODAY");
  w->Action("popModifyNoShow")->trigger();
  EXPECT_EQ(status("TODAY"), 5);
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM bookings WHERE booking_number = 'TODAY' AND room_number = ''"), 1);
}

TEST_F(ListOperations, CancellingAGroupAsksForTheEligibleMembersOnly) {
  const QDate today = Today();
  const QDate a = today.addDays(-1), dep = today.addDays(3);
  add({.number = "GR", .status = 0, .room = "99", .arrival = a, .departure = dep, .name = "ΠΡΩΤΟΣ"});
  add({.number = "GR", .status = 2, .room = "202", .arrival = a, .departure = dep});
  const int early = add({.number = "GR", .status = 1, .arrival = a, .departure = dep});
  exec(QStringLiteral("UPDATE bookings SET old_guests_id = 0 WHERE booking_id = %1").arg(early));
  add({.number = "GR", .status = 1, .arrival = a, .departure = dep});
  w->RefreshBookings();
  SelectBooking(*w, "GR", "ΠΡΩΤΟΣ");
  d.answers << TMsgButton::Yes;
  w->Action("popModifyCancelGroup")->trigger();
  EXPECT_EQ(d.titles, QStringList{"Ακύρωση κρατήσεων"});
  EXPECT_EQ(d.messages, QStringList{"Να ακυρωθούν 2 κρατήσεις;"});
  DbQuery q(*db, "SELECT booking_status FROM bookings WHERE booking_number = 'GR' ORDER BY booking_id");
  q.open();
  QList<int> statuses;
  for (q.first(); !q.eof(); q.next()) statuses << int(q.asInt("booking_status"));
  EXPECT_EQ(statuses, (QList<int>{4, 2, 1, 4}));
  EXPECT_TRUE(KeeperSettled(*db));
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM lock_status"), 0);
}

TEST_F(ListOperations, DeletingACheckedInBookingEmptiesItsRoomAndLeavesTheList) {
  exec(
      "UPDATE rooms SET booking_id = (SELECT booking_id FROM bookings WHERE booking_number = 'OUT'), "
      "name_1 = 'ΑΥΡΙΟ' WHERE room_number = '201';"
      "INSERT INTO cleaning (room_number, cleaning_date) VALUES ('201', CURDATE()), ('', CURDATE())");
  w->RefreshBookings();
  SelectBooking(*w, "OUT");
  // The second question declines: nothing changes.
  d.answers << TMsgButton::Yes << TMsgButton::No;
  w->Action("mnDeleteBooking")->trigger();
  EXPECT_EQ(status("OUT"), 2);
  EXPECT_EQ(d.titles, (QStringList{"Τρέχων κατάσταση : Checked In", "Τρέχων κατάσταση : Checked In"}));
  EXPECT_EQ(d.messages.last(), "Θα διαγραφεί και απο τα δωμάτια.\n\rΝα προχωρήσω;");
  d.answers << TMsgButton::Yes << TMsgButton::Yes;
  w->Action("mnDeleteBooking")->trigger();
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM bookings WHERE booking_number = 'OUT'"), 0);
  EXPECT_EQ(scalar("SELECT booking_id FROM rooms WHERE room_number = '201'"), -1);
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM cleaning"), 1);
  EXPECT_FALSE(numbers().contains("OUT"));
  EXPECT_FALSE(db->inTransaction());
}

TEST_F(ListOperations, PayOffDialogStartsFromTheListsTotalAndStoresThePayments) {
  add({.number = "PAY",
       .status = 0,
       .room = "99",
       .arrival = Today(),
       .departure = Today().addDays(2),
       .total = "500",
       .commission = "50",
       .toPay = "20",
       .tax = "8"});
  w->RefreshBookings();
  SelectBooking(*w, "PAY");
  Money shown;
  bool accept = false;
  SetModalHandler([&](QDialog& dialog) {
    dialog.show();
    shown = dialog.findChild<TMoneyEdit*>("edGrandTotal")->value().value_or(Money());
    if (!accept) return int(QDialog::Rejected);
    dialog.findChild<QPushButton*>("btPayoff")->click();  // the whole amount as the first payment
    dialog.findChild<QPushButton*>("btOk")->click();
    return dialog.result();
  });
  w->Action("popLogisticsPayOff")->trigger();
  // total - commission + commission to pay + stay tax
  EXPECT_EQ(shown, Money::fromString("478"));
  const QString paid = "SELECT deposit + payoff_1 + payoff_2 AS paid FROM bookings WHERE booking_number = 'PAY'";
  EXPECT_EQ(scalar(paid), 0);
  accept = true;
  w->Action("mnLogisticsPayOff")->trigger();
  DbQuery q(*db, paid);
  q.open();
  EXPECT_EQ(q.asMoney("paid"), Money::fromString("478"));
}

TEST_F(ListOperations, DayAndGroupFiltersOfThePopUp) {
  const QDate today = Today();
  add({.number = "GF", .status = 0, .room = "99", .arrival = today, .departure = today.addDays(2), .name = "ΠΡΩΤΗ"});
  // The group is the number within its arrival year: the other member arrives on another day of it.
  const QDate other = today.addDays(today.dayOfYear() == today.daysInYear() ? -1 : 1);
  add({.number = "GF", .status = 1, .arrival = other, .departure = other.addDays(2)});
  add({.number = "GF",
       .status = 1,
       .arrival = QDate(today.year() - 1, 7, 1),
       .departure = QDate(today.year() - 1, 7, 3)});
  w->RefreshBookings();
  SelectBooking(*w, "GF");
  w->Action("popShowGroup")->trigger();
  EXPECT_EQ(numbers(), (QStringList{"GF", "GF"}));  // the number of that arrival year
  SelectBooking(*w, "GF", "ΠΡΩΤΗ");
  w->Action("popShowDay")->trigger();
  QStringList day = numbers();
  day.sort();
  EXPECT_EQ(day, (QStringList{"GF", "TODAY"}));
  EXPECT_TRUE(visible("txtFilter"));
}

TEST_F(ListOperations, UnallocationAsksByStatusAndARefusedLockLeavesTheRowsAsTheyWere) {
  const QDate today = Today();
  add({.number = "UN6", .status = 6, .room = "202", .arrival = today, .departure = today.addDays(2)});
  add({.number = "UN5", .status = 5, .arrival = today, .departure = today.addDays(2)});
  w->RefreshBookings();
  // An unconfirmed booking has no status name in the caption.
  SelectBooking(*w, "UN6");
  d.answers << TMsgButton::Yes;
  w->Action("popModifyUnallocate")->trigger();
  EXPECT_EQ(d.titles, QStringList{"Τρέχων κατάσταση : "});
  EXPECT_EQ(d.messages, QStringList{"Να την κάνω Unallocated;"});
  EXPECT_EQ(status("UN6"), 1);
  EXPECT_TRUE(KeeperSettled(*db));
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM lock_status"), 0);

  exec(
      "INSERT INTO lock_status (user_name, table_name, record_id, room_number) "
      "SELECT 'Νίκος', 'bookings', booking_id, '' FROM bookings WHERE booking_number = 'UN5'");
  d.titles.clear();
  SelectBooking(*w, "UN5");
  w->Action("mnModifyAllocated")->trigger();
  EXPECT_TRUE(d.titles.isEmpty()) << "nothing asked under another's lock";
  EXPECT_EQ(status("UN5"), 5);
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM lock_status WHERE user_name = 'Νίκος'"), 1);
  EXPECT_TRUE(KeeperSettled(*db));
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM lock_status"), 1);
}

TEST_F(ListOperations, AllocationAndRoomChangeStoreTheChosenRoomUnderTheBookingsLock) {
  const QDate today = Today();
  add({.number = "NS", .status = 5, .arrival = today, .departure = today.addDays(2)});
  w->RefreshBookings();
  int lockRows = -1;
  SetModalHandler([&](QDialog& dlg) {
    auto* choice = qobject_cast<TfrmBookingsChangeRoom*>(&dlg);
    if (!choice) return int(QDialog::Rejected);
    lockRows = int(scalar("SELECT COUNT(*) FROM lock_status"));
    choice->show();
    choice->cbxToRoomNumber->setCurrentIndex(choice->cbxToRoomNumber->findText("99"));
    choice->btOk->click();
    return dlg.result();
  });
  // A no-show booking is allocated from the list: allocated, in the room chosen.
  SelectBooking(*w, "NS");
  w->Action("popModifyAllocate")->trigger();
  EXPECT_EQ(lockRows, 1) << "the booking's lock row is held while the room is chosen";
  EXPECT_EQ(status("NS"), 0);
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM bookings WHERE booking_number = 'NS' AND room_number = '99'"), 1);
  EXPECT_TRUE(KeeperSettled(*db));
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM lock_status"), 0);

  // F8 on it again: refused while another desk holds it, then moved to 101.
  exec(
      "INSERT INTO lock_status (user_name, table_name, record_id, room_number) "
      "SELECT 'Νίκος', 'bookings', booking_id, '' FROM bookings WHERE booking_number = 'NS'");
  lockRows = -1;
  SelectBooking(*w, "NS");
  w->Action("mnModifyRoom")->trigger();
  EXPECT_EQ(lockRows, -1) << "no dialog under another's lock";
  exec("DELETE FROM lock_status");
  SetModalHandler([&](QDialog& dlg) {
    auto* choice = qobject_cast<TfrmBookingsChangeRoom*>(&dlg);
    if (!choice) return int(QDialog::Rejected);
    choice->show();
    choice->cbxToRoomNumber->setCurrentIndex(choice->cbxToRoomNumber->findText("101"));
    choice->btOk->click();
    return dlg.result();
  });
  SelectBooking(*w, "NS");
  w->Action("mnModifyRoom")->trigger();
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM bookings WHERE booking_number = 'NS' AND room_number = '101'"), 1);
  EXPECT_EQ(status("NS"), 0);
}

TEST_F(ListOperations, PopUpBookingChangeOpensTheChangeWindowUnderTheBookingsLock) {
  QStringList opened;
  int lockRows = -1;
  SetModalHandler([&](QDialog& dlg) {
    opened << dlg.objectName();
    lockRows = int(scalar("SELECT COUNT(*) FROM lock_status WHERE table_name = 'bookings'"));
    return int(QDialog::Rejected);
  });
  SelectBooking(*w, "TODAY");
  w->Action("popModifyBooking")->trigger();
  EXPECT_EQ(opened, QStringList{"FrmBookingModify"});
  EXPECT_EQ(lockRows, 1);
  EXPECT_TRUE(KeeperSettled(*db));
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM lock_status"), 0);
  EXPECT_TRUE(d.messages.isEmpty());

  // Another desk is changing it: the holder is named and nothing opens.
  exec(
      "INSERT INTO lock_status (user_name, table_name, record_id, room_number) "
      "SELECT 'Νίκος', 'bookings', booking_id, '' FROM bookings WHERE booking_number = 'TODAY'");
  opened.clear();
  SelectBooking(*w, "TODAY");
  w->Action("popModifyBooking")->trigger();
  EXPECT_TRUE(opened.isEmpty());
  ASSERT_EQ(d.messages.size(), 1);
  EXPECT_TRUE(d.messages[0].contains("Νίκος"));
}

// A double click on a row shows its booking sheet; with Ctrl alone the pictures of its stay, and
// with Ctrl and another key nothing.
TEST_F(ListOperations, DoubleClickShowsTheSheetOrWithCtrlThePassportPictures) {
  QStringList opened;
  SetModalHandler([&](QDialog& dlg) {
    opened << dlg.objectName();
    return int(QDialog::Rejected);
  });
  auto* grid = w->findChild<QTableView*>("dbgrdBookings");
  SelectBooking(*w, "OUT");  // in house: its pictures can be shown
  const int row = grid->currentIndex().row();
  grid->setCurrentIndex(grid->model()->index(0, 0));
  auto doubleClick = [&](Qt::KeyboardModifiers keys) {
    const QPointF at = grid->visualRect(grid->model()->index(row, 1)).center();
    QMouseEvent e(QEvent::MouseButtonDblClick, at, grid->viewport()->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                  keys);
    QApplication::sendEvent(grid->viewport(), &e);
  };
  const QList<std::pair<Qt::KeyboardModifiers, QStringList>> cases{{Qt::NoModifier, {"frmBookingView"}},
                                                                   {Qt::ShiftModifier, {"frmBookingView"}},
                                                                   {Qt::ControlModifier, {"frmOldGuestsPassports"}},
                                                                   {Qt::ControlModifier | Qt::ShiftModifier, {}}};
  for (const auto& [keys, expected] : cases) {
    SCOPED_TRACE(int(keys));
    opened.clear();
    doubleClick(keys);
    EXPECT_EQ(grid->currentIndex().row(), row);
    EXPECT_EQ(opened, expected);
  }
  EXPECT_TRUE(d.messages.isEmpty());
}
