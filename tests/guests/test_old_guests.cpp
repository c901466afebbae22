// The former guests: every search mode on a small archive (owner and other users), the sort
// direction, the counts, the delete, the change dialog and the card, and the returning guests.
#include "common/NumberFormat.h"
#include "data/RecordTable.h"
#include "data/Startup.h"
#include "common/GuestAges.h"
#include "guests/OldGuests.h"
#include "guests/OldGuestsRepeaters.h"
#include "guests/WidgetGuestRows.h"
#include "guests/frmOldGuestView.h"
#include "guests/frmOldGuestsModify.h"
#include "guests/frmOldGuestsRepeaters.h"
#include "guests/OpenOldGuests.h"
#include "guests/frmOldGuestsView.h"
#include "common/Helpers.h"
#include "common/UserSettings.h"
#include "data/dmLumarin.h"
#include "guests/frmOldGuestsPassports.h"
#include "kit/WidgetTextEdit.h"
#include "platform/core/Dates.h"
#include "platform/ui/WidgetModal.h"
#include "support/AnotherWindow.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDb.h"
#include "platform/core/Clock.h"

#include <QCheckBox>
#include <QComboBox>
#include <QSpinBox>
#include <algorithm>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QAction>
#include <QApplication>
#include <QMenuBar>
#include <QMouseEvent>

class OldGuests : public DbTest {
protected:
  void SetUp() override {
    DbTest::SetUp();
    dialogs.reset();
    IsOwner = false;
    exec("INSERT INTO touroper (touroper_id, name, display_name) VALUES (1, 'Alpha Tours', 'ALPHA')");
    // 3 belongs to a deleted operator (NULL); 4 has no first name and departs next year.
    exec(
        "INSERT INTO old_guests (old_guest_id, booking_id, hotel_id, room_number, touroper_id, arrival, departure, "
        "name_1, birthday_1, passport_1, nationality_1, name_2, birthday_2, accommod_charge, food_charge, "
        "guest_name, email) VALUES "
        "(1, 11, 1, '101', 1, '2026-06-01', '2026-06-08', 'SMITH JOHN', '1980-06-15', 'P1', 'UNITED KINGDOM', "
        "'SMITH ANNA', '1899-12-30', 350.5, 100, 'SMITH JOHN', 'js@example.com'),"
        "(2, 12, 1, '12', 1, '2026-07-10', '2026-07-20', 'PETER SMITHSON', '1990-01-01', '', 'GERMANY', "
        "'', '1899-12-30', 0, 0, '', ''),"
        "(3, 13, 1, '7', NULL, '2025-08-01', '2025-08-05', 'SMITH JOHN', '1980-06-15', '', '', "
        "'', '1899-12-30', 200, 0, '', ''),"
        "(4, 14, 2, '205', 1, '2026-12-28', '2027-01-03', '', '1899-12-30', '', '', "
        "'ΜΑΡΙΑ ΠΑΠΑΔΟΠΟΥΛΟΥ', '2000-03-03', 0, 0, '', '')");
  }
  void TearDown() override {
    SetModalHandler({});
    IsOwner = false;
    CopiedGuests = {};
    DbTest::TearDown();
  }
  QList<int> ids(const DbQuery& q) {
    QList<int> out;
    for (int row = 0; row < q.recordCount(); ++row) out << q.value(row, q.fieldIndex("old_guest_id")).toInt();
    return out;
  }
  ScriptedDialogs& dialogs = ScriptedDialogs::instance();
};

TEST_F(OldGuests, EverySearchModeFindsItsRowsWithAValidStatement) {
  // Every field named, in the order of the search's fields.
  const auto Search = [](TOldGuestsMode mode, QDate from = {}, QDate to = {}, QString name = {},
                         bool limitToYear = false,
                         int year = 0) { return TOldGuestsSearch{mode, from, to, name, limitToYear, year}; };
  struct Case {
    const char* what;
    bool owner;
    TOldGuestsSearch search;
    QList<int> expected;  // in the default order: latest departure first
  };
  const QDate jan1(2026, 1, 1), dec31(2026, 12, 31);
  const QList<Case> cases{
      {"period", false, Search(TOldGuestsMode::Period, jan1, dec31), {2, 1}},
      {"arrival", false, Search(TOldGuestsMode::Arrival, jan1, dec31), {4, 2, 1}},
      {"departure", false, Search(TOldGuestsMode::Departure, QDate(2026, 6, 8), QDate(2026, 7, 20)), {2, 1}},
      {"surname, owner", true, {TOldGuestsMode::Surname, {}, {}, " smith ", false, 0}, {1, 3}},
      {"surname, user", false, {TOldGuestsMode::Surname, {}, {}, "SMITH", false, 0}, {1}},
      {"name finds the second word", true, {TOldGuestsMode::Name, {}, {}, "SMITH", false, 0}, {2, 1, 3}},
      {"name within a year", true, {TOldGuestsMode::Name, {}, {}, "SMITH", true, 2025}, {3}},
      {"empty name within a year", false, {TOldGuestsMode::Name, {}, {}, "", true, 2026}, {4, 2, 1}},
      {"greek name", false, {TOldGuestsMode::Surname, {}, {}, "ΜΑΡΙΑ", false, 0}, {4}},
      {"all, owner", true, Search(TOldGuestsMode::All), {4, 2, 1, 3}},
      {"all, user", false, Search(TOldGuestsMode::All), {4, 2, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TOldGuestsList list(c.owner);
    list.SetSearch(c.search);
    list.SetOrder(OldGuestsDefaultOrder);
    DbQuery q(*db);
    list.Open(q);
    EXPECT_EQ(ids(q), c.expected) << q.sql().toStdString();
  }
}

TEST_F(OldGuests, UserStatementTakesConditionAndOrderAfterTheJoin) {
  TOldGuestsList list(false);
  list.SetSearch({TOldGuestsMode::Surname, {}, {}, "SMITH", true, 2026});
  list.SetOrder(OldGuestsOrder(3, false));
  EXPECT_FALSE(list.Sql().contains(';'));
  DbQuery q(*db);
  list.Open(q);
  EXPECT_EQ(ids(q), QList<int>{1});
}

TEST_F(OldGuests, NewTitleSortsAscendingAndTheSameTitleFlips) {
  TOldGuestsSort sort;
  const QList<std::pair<int, bool>> steps{{2, true}, {2, false}, {2, true}, {1, true}, {4, true}, {4, false}};
  for (const auto& [tag, ascending] : steps) {
    sort.Request(tag);
    EXPECT_EQ(sort.lastTag, tag);
    EXPECT_EQ(sort.ascending, ascending) << "tag " << tag;
  }
}

TEST_F(OldGuests, WindowSortsByColumnTitlesAndShowsAMissingColumnEmpty) {
  IsOwner = true;
  TfrmOldGuestsView w(*db);
  w.show();
  w.SetMode(TOldGuestsMode::All);
  EXPECT_EQ(w.lblOldGuestsCountNum->text(), "4");
  auto* header = w.dbgrdOldGuests->horizontalHeader();
  header->sectionClicked(2);  // "Άφιξη": ascending
  EXPECT_EQ(ids(w.List()), (QList<int>{3, 1, 2, 4}));
  header->sectionClicked(2);  // again: descending
  EXPECT_EQ(ids(w.List()), (QList<int>{4, 2, 1, 3}));
  header->sectionClicked(5);  // "Όνομα" 1: a new title, ascending
  EXPECT_EQ(w.Sort().lastTag, 4);
  EXPECT_TRUE(w.Sort().ascending);
  EXPECT_EQ(w.List().value(0, w.List().fieldIndex("name_1")).toString(), "");
  header->sectionClicked(0);  // the room: no sort
  EXPECT_EQ(w.Sort().lastTag, 4);

  auto* model = w.dbgrdOldGuests->model();
  ASSERT_EQ(model->columnCount(), 22);
  EXPECT_EQ(model->headerData(21, Qt::Horizontal).toString(), "Σημείωση");
  EXPECT_EQ(model->index(0, 21).data().toString(), "");
  // Birthdays of day zero show blank; the operator of a deleted row is empty.
  const int row = w.List().fieldIndex("old_guest_id");
  for (int r = 0; r < model->rowCount(); ++r) {
    if (w.List().value(r, row).toInt() == 1) {
      EXPECT_EQ(model->index(r, 6).data().toString(), "15/06/80");
      EXPECT_EQ(model->index(r, 9).data().toString(), "");
    }
    if (w.List().value(r, row).toInt() == 3) {
      EXPECT_EQ(model->index(r, 1).data().toString(), "");
    }
  }
}

TEST_F(OldGuests, ShowingSearchesThePeriodOrAHandedInName) {
  TfrmOldGuestsView w(*db);
  w.show();
  EXPECT_EQ(w.Mode(), TOldGuestsMode::Period);
  EXPECT_EQ(w.dtpFromDate->date(), QDate(Today().year(), 1, 1));
  w.hide();
  // A name handed in while shown waits for the next showing; the year box is checked, so only
  // this year's stays are found.
  w.show();
  w.SetData("smith");
  EXPECT_EQ(w.Mode(), TOldGuestsMode::Period);
  w.hide();
  w.spnYear->setValue(2000);
  w.show();
  EXPECT_EQ(w.Mode(), TOldGuestsMode::Name);
  EXPECT_EQ(w.edName->text(), "smith");
  EXPECT_TRUE(w.cbCurrentYear->isChecked());
  const int year = Today().year();
  EXPECT_EQ(w.spnYear->value(), year);
  EXPECT_EQ(w.lblOldGuestsCountNum->text(), year == 2026 ? "2" : "0");
  // A name mode with an empty name does not search.
  w.edName->clear();
  w.SetMode(TOldGuestsMode::Surname);
  EXPECT_EQ(w.lblOldGuestsCountNum->text(), year == 2026 ? "2" : "0");
  // The year box left unchecked in a name mode is checked again by a date mode.
  w.cbCurrentYear->click();
  EXPECT_FALSE(w.spnYear->isEnabled());
  // The year sets the dates: a single day in the arrival mode, the whole year in the period mode.
  w.SetMode(TOldGuestsMode::Arrival);
  EXPECT_TRUE(w.cbCurrentYear->isChecked());
  EXPECT_TRUE(w.spnYear->isEnabled());
  w.spnYear->setValue(2025);
  EXPECT_EQ(w.dtpFromDate->date(), QDate(2025, 1, 1));
  EXPECT_EQ(w.dtpToDate->date(), QDate(2025, 1, 1));
  w.SetMode(TOldGuestsMode::Period);
  w.spnYear->setValue(2026);
  EXPECT_EQ(w.dtpToDate->date(), QDate(2026, 12, 31));
  w.btnSearchClick();
  EXPECT_EQ(ids(w.List()), (QList<int>{2, 1}));
}

TEST_F(OldGuests, CountsPersonsAndAveragesAgesOfTheList) {
  IsOwner = true;
  TfrmOldGuestsView w(*db);
  w.show();
  w.SetMode(TOldGuestsMode::All);
  // Rows 1 (two names), 2, 3 and 4 (no first name, one second name): 1+1 + 1 + 1 + 1+1.
  w.mnGuestCountClick();
  EXPECT_EQ(dialogs.messages.last(), "Αριθμός πελατών : 6");
  EXPECT_EQ(CountOldGuestPersons(w.List()), 6);
  // Day zero counts in neither the sum nor the number of ages.
  const QList<QDate> birthdays = OldGuestBirthdays(w.List());
  EXPECT_EQ(std::count_if(birthdays.begin(), birthdays.end(), [](const QDate& d) { return !IsDayZero(d); }), 4);
}

TEST_F(OldGuests, AverageAgeCountsDaysOver365AndCutsToOneDecimal) {
  const QDate today(2026, 6, 10);
  // 46 (born 1980-06-15: 16797 days / 365 = 46), 36 (1990-01-01), 26 (2000-03-03): 108 / 3 = 36.0;
  // with 19 (2007-01-01) 127 / 4 = 31.75, cut to 31.7.
  EXPECT_DOUBLE_EQ(AverageAge({QDate(1980, 6, 15), QDate(1990, 1, 1), DayZero(), QDate(2000, 3, 3)}, today), 36.0);
  EXPECT_DOUBLE_EQ(AverageAge({QDate(1980, 6, 15), QDate(1990, 1, 1), QDate(2000, 3, 3), QDate(2007, 1, 1)}, today),
                   31.7);
  EXPECT_DOUBLE_EQ(AverageAge({DayZero()}, today), 0.0);
  EXPECT_TRUE(AverageAgeMessage(31.7).startsWith("Ο μέσος όρος ηλικιών είναι 31"));
  EXPECT_TRUE(AverageAgeMessage(31.7).endsWith("7 χρόνια."));
}

TEST_F(OldGuests, DeleteAsksAndKeepsTheRowOnNo) {
  IsOwner = true;
  TfrmOldGuestsView w(*db);
  w.show();
  w.SetMode(TOldGuestsMode::All);
  dialogs.answers.enqueue(TMsgButton::No);
  w.mnDeleteClick();
  EXPECT_EQ(dialogs.titles.last(), "Διαγραφή");
  EXPECT_EQ(dialogs.messages.last(), "θέλετε να διαγράψετε την κράτηση;");
  EXPECT_EQ(w.lblOldGuestsCountNum->text(), "4");
  dialogs.answers.enqueue(TMsgButton::Yes);
  // "Όλοι οι πελάτες" lists in the stored order: the first row is 1.
  w.mnDeleteClick();
  EXPECT_EQ(w.lblOldGuestsCountNum->text(), "3");
  EXPECT_EQ(ids(w.List()), (QList<int>{2, 3, 4}));
}

TEST_F(OldGuests, ChangeWritesThePersonsAndKeepsTheRest) {
  IsOwner = true;
  TfrmOldGuestsView w(*db);
  w.show();
  w.SetMode(TOldGuestsMode::All);
  w.dbgrdOldGuests->selectRow(int(ids(w.List()).indexOf(3)));  // the deleted operator's stay
  // Meanwhile another desk fills in the e-mail and the first passport.
  exec("UPDATE old_guests SET email = 'late@example.com', passport_1 = 'X9' WHERE old_guest_id = 3");
  bool shown = false;
  SetModalHandler([&](QDialog& d) {
    auto& m = dynamic_cast<TfrmOldGuestsModify&>(d);
    m.show();
    shown = true;
    EXPECT_EQ(m.edRoomNum->text(), "7");
    EXPECT_FALSE(m.edRoomNum->isEnabled());
    // The missing second birthday shows as the blank picker.
    EXPECT_EQ(m.rows->dtBirthday[1]->date(), m.rows->dtBirthday[1]->minimumDate());
    m.rows->edName[1]->setText("SMITH MARY");
    m.rows->cbxNationality[1]->setEditText("ATLANTIS");
    m.btOKClick();
    return m.result();
  });
  w.mnModifyClick();
  ASSERT_TRUE(shown);
  DbQuery q(*db, "SELECT * FROM old_guests WHERE old_guest_id = 3");
  q.open();
  EXPECT_EQ(q.asText("name_2"), "SMITH MARY");
  EXPECT_EQ(q.asText("nationality_2"), "ATLANTIS");
  EXPECT_EQ(q.asDate("birthday_2"), DayZero());
  EXPECT_TRUE(q.isNull("touroper_id"));
  EXPECT_EQ(q.asText("email"), "late@example.com");
  EXPECT_EQ(q.asText("passport_1"), "X9");
  EXPECT_EQ(q.asInt("booking_id"), 13);
  // Back on the changed row.
  EXPECT_EQ(w.List().value(w.dbgrdOldGuests->currentIndex().row(), w.List().fieldIndex("old_guest_id")).toInt(), 3);
}

TEST_F(OldGuests, CardShowsTheStayAndCopiesItsPersons) {
  TOldGuest g;
  ASSERT_TRUE(ReadRecordByKey(*db, OldGuestTable(), 1, g));
  TfrmOldGuestView card;
  card.SetData(g, "ALPHA");
  int bookingsViewed = 0;
  card.ViewBooking = [&bookingsViewed] { ++bookingsViewed; };
  card.show();
  EXPECT_EQ(card.edRoomNum->text(), "101");
  EXPECT_EQ(card.edTouroper->text(), "ALPHA");
  EXPECT_EQ(card.edArrival->text(), "01/06/26");
  EXPECT_EQ(card.edDays->text(), "7");
  EXPECT_EQ(card.edBirthday[0]->text(), "15/06/80");
  EXPECT_EQ(card.edBirthday[1]->text(), "");
  EXPECT_EQ(card.edNationality[0]->text(), "UNITED KINGDOM");
  // Its two openers: the booking of the row it was opened from, the pictures of its stay.
  ASSERT_TRUE(card.btBooking->isEnabled());
  card.btBooking->click();
  EXPECT_EQ(bookingsViewed, 1);
  QString viewer;
  SetModalHandler([&viewer](QDialog& d) {
    if (auto* v = qobject_cast<TfrmOldGuestsPassports*>(&d)) viewer = v->ArrivalDay + " " + v->RoomNumber;
    return int(QDialog::Rejected);
  });
  ASSERT_TRUE(card.btPassports->isEnabled());
  card.btPassports->click();
  EXPECT_EQ(viewer, "01 101");
  card.btCopyClick();
  EXPECT_EQ(CopiedGuests[0], (TGuestEntry{"SMITH JOHN", QDate(1980, 6, 15), "P1", "UNITED KINGDOM"}));
  EXPECT_EQ(CopiedGuests[1].name, "SMITH ANNA");
  EXPECT_EQ(CopiedGuests[2], TGuestEntry());
}

TEST_F(OldGuests, ReturningGuestsListEveryStayInOrderOfArrival) {
  const QStringList lines = RepeaterLines(*db, "  smith j ");
  const QStringList expected{"Δωμάτιο : 7",
                             "Χρέωση : " + FormatAmount("%8.2f", Money::fromString("200")),
                             "Άφιξη   : 01/08/25  Ημέρες  : 4",
                             QString(40, '-'),
                             "SMITH JOHN",
                             " ",
                             " ",
                             "Δωμάτιο : 101",
                             "Χρέωση : " + FormatAmount("%8.2f", Money::fromString("450.5")),
                             "Άφιξη   : 01/06/26  Ημέρες  : 7",
                             QString(40, '-'),
                             "SMITH JOHN",
                             "SMITH ANNA",
                             " ",
                             " ",
                             QString(40, '-'),
                             "ΦΟΡΕΣ : 2",
                             " "};
  EXPECT_EQ(lines, expected);
  EXPECT_EQ(RepeaterLines(*db, "NOBODY"), (QStringList{"Αυτός ο πελάτης δεν έχει ξανάρθει! ", " "}));
  EXPECT_TRUE(RepeaterLines(*db, "   ").isEmpty());
  // One stay is listed once even when two of its persons match.
  EXPECT_TRUE(RepeaterLines(*db, "SMITH A").contains("ΦΟΡΕΣ : 1"));
}

TEST_F(OldGuests, SearchesMatchWhatIsTypedLiterallyAndFindNamesStoredWithAccents) {
  // 5 was stored before capitals lost their accents; 6 holds the pattern characters themselves.
  exec(
      "INSERT INTO old_guests (old_guest_id, booking_id, hotel_id, room_number, touroper_id, arrival, departure, "
      "name_1, birthday_1, name_2, birthday_2) VALUES "
      "(5, 15, 1, '3', 1, '2026-05-01', '2026-05-03', 'ΠΑΠΑΔΌΠΟΥΛΟΣ ΓΙΏΡΓΟΣ', '1899-12-30', '', '1899-12-30'),"
      "(6, 16, 1, '4', 1, '2026-05-04', '2026-05-06', 'O%NEIL_X', '1899-12-30', '', '1899-12-30')");
  const struct {
    TOldGuestsMode mode;
    const char* typed;
    QList<int> expected;
  } cases[] = {
      {TOldGuestsMode::Surname, "ΠΑΠΑΔΟΠΟΥΛΟΣ", {5}},
      {TOldGuestsMode::Name, "ΓΙΩΡΓΟΣ", {5}},
      {TOldGuestsMode::Surname, "%", {}},
      {TOldGuestsMode::Surname, "_MITH", {}},
      {TOldGuestsMode::Name, "O%N", {6}},
      {TOldGuestsMode::Name, "L_X", {6}},
      {TOldGuestsMode::Name, "\\", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    TOldGuestsList list(true);
    list.SetSearch({c.mode, {}, {}, QString::fromUtf8(c.typed), false, 0});
    list.SetOrder(OldGuestsDefaultOrder);
    DbQuery q(*db);
    list.Open(q);
    EXPECT_EQ(ids(q), c.expected);
  }
  EXPECT_TRUE(RepeaterLines(*db, "ΠΑΠΑΔΟΠΟΥΛΟΣ").contains("ΦΟΡΕΣ : 1"));
  const QStringList nobody{"Αυτός ο πελάτης δεν έχει ξανάρθει! ", " "};
  EXPECT_EQ(RepeaterLines(*db, "%"), nobody);
  EXPECT_EQ(RepeaterLines(*db, "_MITH"), nobody);
  EXPECT_TRUE(RepeaterLines(*db, "O%NEIL_").contains("ΦΟΡΕΣ : 1"));
}

TEST_F(OldGuests, RepeatersWindowAddsSearchesAndSavesThemInTheWorkingFolder) {
  QTemporaryDir dir;
  const QString previous = QDir::currentPath();
  QDir::setCurrent(dir.path());
  TfrmOldGuestsRepeaters w(*db);
  w.SetData("ΜΑΡΙΑ", true);
  w.show();
  w.edSearchName->setText("PETER");
  w.mnOldGuestsRepStartClick();
  EXPECT_EQ(w.Lines().count("ΦΟΡΕΣ : 1"), 2);
  w.mnOldGuestsRepSaveClick();
  QDir::setCurrent(previous);
  QFile file(dir.filePath("Repeaters.txt"));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QString text = QString::fromUtf8(file.readAll());
  EXPECT_TRUE(text.startsWith("Δωμάτιο : 205\n"));
  EXPECT_TRUE(text.contains("ΜΑΡΙΑ ΠΑΠΑΔΟΠΟΥΛΟΥ\n"));
  EXPECT_TRUE(text.contains("PETER SMITHSON\n"));
  // Showing again starts empty.
  w.hide();
  w.SetData("", false);
  w.show();
  EXPECT_TRUE(w.Lines().isEmpty());
  // A file that cannot be written is reported, the list stays.
  EXPECT_THROW(SaveRepeaters({"x"}, dir.filePath("missing/Repeaters.txt")), std::runtime_error);
}

// The returning-guest lookup of the bookings list and the guests in house: the chosen name,
// swapped when asked, is what the former guests window searches; a closed chooser or a row
// without names opens nothing.
TEST_F(OldGuests, TheReturningGuestIsSearchedByTheChosenName) {
  QWidget owner;  // the kept former guests window goes with it
  int chooserShown = 0;
  SetModalHandler([&](QDialog& d) {
    d.show();
    ++chooserShown;
    auto* second = d.findChild<QRadioButton*>("rbName2");
    if (!second || second->text().isEmpty()) return int(QDialog::Rejected);
    second->setChecked(true);
    emit d.findChild<QLabel*>("lbName2")->linkActivated("swap");
    d.findChild<QPushButton*>("btOk")->click();
    return d.result();
  });
  auto shownName = [&owner]() -> QString {
    auto* w = owner.findChild<TfrmOldGuestsView*>();
    return w && w->isVisible() ? w->edName->text() : QStringLiteral("(none)");
  };
  ShowReturningGuest(*db, &owner, {"ΑΛΦΑ ΒΗΤΑ", "", "", "", ""});  // no second name: closed
  EXPECT_EQ(shownName(), "(none)");
  ShowReturningGuest(*db, &owner, {"", "", "", "", ""});
  EXPECT_EQ(chooserShown, 1);
  ShowReturningGuest(*db, &owner, {"ΑΛΦΑ ΒΗΤΑ", "", "", "", "ΠΑΠΑΣ ΓΙΑΝΝΗΣ"});
  EXPECT_EQ(chooserShown, 2);
  EXPECT_EQ(shownName(), "ΓΙΑΝΝΗΣ ΠΑΠΑΣ");
  SetModalHandler({});
}

// The booking sheet and the passport pictures of the current row, from the menu, the pop-up, a
// Ctrl + double click and the card's buttons.
TEST_F(OldGuests, TheRowsBookingAndPassportsOpenFromEveryEntry) {
  exec(
      "INSERT INTO bookings (booking_id, booking_number, booking_status, room_number, touroper_id, arrival, "
      "departure, lead_name, name_1) VALUES "
      "(11, 'ΑΡ11', 3, '101', 1, '2026-06-01', '2026-06-08', 'SMITH JOHN', 'SMITH JOHN')");
  QTemporaryDir passports;
  const QString keptFolder = PassportsFolder;
  PassportsFolder = passports.path();
  IsOwner = true;
  TfrmOldGuestsView w(*db);
  w.show();
  w.SetMode(TOldGuestsMode::All);
  int row = -1;
  for (int r = 0; r < w.List().recordCount(); ++r)
    if (w.List().value(r, w.List().fieldIndex("old_guest_id")).toInt() == 1) row = r;
  ASSERT_GE(row, 0);
  w.dbgrdOldGuests->selectRow(row);

  QStringList opened;  // the window; the sheet's booking number, the viewer's folder, day and room
  std::function<void(QDialog&)> onCard;
  SetModalHandler([&](QDialog& d) {
    QString what = d.objectName();
    if (auto* viewer = qobject_cast<TfrmOldGuestsPassports*>(&d))
      what += " " + viewer->PassportFolder + " " + viewer->ArrivalDay + " " + viewer->RoomNumber;
    opened << what;
    if (d.objectName() == "frmOldGuestView" && onCard) {
      d.show();
      onCard(d);
      d.hide();
    }
    return int(QDialog::Rejected);
  });
  const QString pictures =
      "frmOldGuestsPassports " + PassportsPath(QDate(2026, 6, 1), PassportsFolder).Folder + " 01 101";
  auto trigger = [&](const char* name) {
    QAction* a = w.findChild<QAction*>(name);
    ASSERT_TRUE(a && a->isEnabled()) << name;
    a->trigger();
  };
  trigger("mnViewBooking");
  trigger("popBooking");
  trigger("mnViewPassports");
  trigger("popPassports");
  EXPECT_EQ(opened, QStringList({"frmBookingView", "frmBookingView", pictures, pictures}));

  // A double click opens the card, with Ctrl the pictures.
  auto doubleClick = [&](Qt::KeyboardModifiers keys) {
    const QPointF at = w.dbgrdOldGuests->visualRect(w.dbgrdOldGuests->model()->index(row, 0)).center();
    QMouseEvent e(QEvent::MouseButtonDblClick, at, w.dbgrdOldGuests->viewport()->mapToGlobal(at), Qt::LeftButton,
                  Qt::LeftButton, keys);
    QApplication::sendEvent(w.dbgrdOldGuests->viewport(), &e);
  };
  opened.clear();
  doubleClick(Qt::ControlModifier);
  EXPECT_EQ(opened, QStringList{pictures});
  // The card's two buttons: the pictures of its stay, the booking of the window's row.
  onCard = [](QDialog& card) {
    auto* booking = card.findChild<QPushButton*>("btBooking");
    auto* passports = card.findChild<QPushButton*>("btPassports");
    ASSERT_TRUE(booking->isEnabled() && passports->isEnabled());
    passports->click();
    booking->click();
  };
  opened.clear();
  doubleClick(Qt::NoModifier);
  EXPECT_EQ(opened, QStringList({"frmOldGuestView", pictures, "frmBookingView"}));

  // A stay whose booking is gone says so instead of showing an empty sheet.
  exec("DELETE FROM bookings");
  opened.clear();
  trigger("mnViewBooking");
  EXPECT_TRUE(opened.isEmpty());
  EXPECT_EQ(dialogs.messages, QStringList{"Η κράτηση δεν βρέθηκε!"});
  PassportsFolder = keptFolder;
}

// The menu bar's entries bring the kept windows of the other parts of the program forward.
TEST_F(OldGuests, TheMenuBarShowsThePlanAvailabilityListGuestsInHouseAndNotes) {
  TdmLumarin dm;
  dm.UniLumarin.open(settings());
  QWidget owner;  // the main window: the kept windows go with it
  auto* w = new TfrmOldGuestsView(*db, &owner);
  w->show();
  // Entry and the window it shows, by the window's name (several of them are main windows).
  const QList<std::pair<const char*, const char*>> cases{{"mnPlan", "frmBookingsPlan"},
                                                         {"mnAvailability", "frmBookingsAvailiability"},
                                                         {"mnBookings", "frmBookingsView"},
                                                         {"mnGuestsInHouse", "frmGuestsView"},
                                                         {"mnNotes", "frmNotes"}};
  for (const auto& [entry, window] : cases) {
    SCOPED_TRACE(entry);
    QAction* a = w->findChild<QAction*>(entry);
    ASSERT_TRUE(a && a->isEnabled());
    a->trigger();
    auto* shown = owner.findChild<QWidget*>(window, Qt::FindDirectChildrenOnly);
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->isVisible());
    shown->close();
  }
  EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join('|').toStdString();
}

// The «from» date typed, then the menu bar taken by her keys (Alt): left by Esc or by a click back
// in the date, or left by her finish itself (a click on the «to» date, on its label or on
// «Αναζήτηση»). The menu bar ends nothing: the «to» date follows the date typed at her finish
// that leaves the «from» date, as without it.
TEST_F(OldGuests, TheToDateFollowsTheFromDateTypedThoughTheMenuBarTookHerKeys) {
  TClockPin pinned(QDateTime(QDate(2026, 8, 1), QTime(10, 0)));
  enum class TBar { None, Esc, ClickInBox, FinishFromIt };
  const char* const barNames[] = {"", ", Alt, Esc", ", Alt, a click back in the date", ", Alt"};
  for (const TFinishWay finish : FinishWays) {
    for (const TBar bar : {TBar::None, TBar::Esc, TBar::ClickInBox, TBar::FinishFromIt}) {
      for (const bool onTo : {false, true}) {
        if (onTo && finish != TFinishWay::ClickElsewhere) continue;
        if (bar == TBar::FinishFromIt && (finish == TFinishWay::Enter || finish == TFinishWay::Tab)) continue;
        SCOPED_TRACE(std::string(FinishWayName(finish)) + (onTo ? " (the «to» date)" : "") + barNames[int(bar)]);
        TfrmOldGuestsView w(*db);
        w.show();
        ASSERT_EQ(w.dtpToDate->date(), QDate(2026, 12, 31));
        ClickInto(w.dtpFromDate);
        TypeKeys(w.dtpFromDate, QStringLiteral("{Ctrl+A}25/08/26"));
        const auto away = [&] { EXPECT_EQ(w.dtpToDate->text().toStdString(), "31/12/26"); };
        if (bar == TBar::Esc || bar == TBar::ClickInBox)
          GlanceAtMenuBar(w.dtpFromDate, bar == TBar::Esc ? TBarLeft::Esc : TBarLeft::ClickInBox, away);
        if (bar == TBar::FinishFromIt) {
          TypeKeys(w.dtpFromDate, QStringLiteral("{Alt}"));
          ASSERT_TRUE(qobject_cast<QMenuBar*>(QApplication::focusWidget()));
          away();
        }
        QWidget* elsewhere = onTo ? static_cast<QWidget*>(w.dtpToDate->findChild<QLineEdit*>()) : w.lblToDate;
        FinishTyping(w.dtpFromDate, finish, elsewhere, w.btnSearch);
        EXPECT_EQ(w.dtpFromDate->text().toStdString(), "25/08/26");
        const bool stays = finish == TFinishWay::ClickElsewhere && !onTo;
        EXPECT_EQ(w.dtpToDate->text().toStdString(), stays ? "31/12/26" : "25/08/26");
        EXPECT_EQ(dialogs.messages.join(u'|').toStdString(), "");
      }
    }
  }
}

// The «from» date typed with another program's window between its keys: the «to» date keeps its
// own while she is away, and follows the date typed once she leaves it, as without the other
// window (a click that leaves her in the box leaves it its own).
TEST_F(OldGuests, TheToDateFollowsTheFromDateTypedThoughAnotherWindowCameBetweenItsKeys) {
  TClockPin pinned(QDateTime(QDate(2026, 8, 1), QTime(10, 0)));
  for (const TFinishWay finish : FinishWays) {
    for (const bool away : {true, false}) {
      SCOPED_TRACE(std::string(FinishWayName(finish)) + (away ? ", another window between 10/07 and /26" : ""));
      TfrmOldGuestsView w(*db);
      w.show();
      ASSERT_EQ(w.dtpToDate->date(), QDate(2026, 12, 31));
      ClickInto(w.dtpFromDate);
      TypeWithAnotherWindowBetween(w.dtpFromDate, "{Ctrl+A}10/07", "/26", away,
                                   [&] { EXPECT_EQ(w.dtpToDate->text().toStdString(), "31/12/26"); });
      FinishTyping(w.dtpFromDate, finish, w.lblFromDate, w.btnSearch);
      EXPECT_EQ(w.dtpFromDate->text().toStdString(), "10/07/26");
      EXPECT_EQ(w.dtpToDate->text().toStdString(), finish == TFinishWay::ClickElsewhere ? "31/12/26" : "10/07/26");
      EXPECT_EQ(dialogs.messages.join(u'|').toStdString(), "");
    }
  }
}
