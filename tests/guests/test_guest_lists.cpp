// The lists of the guests in house: nationalities over every room, ages, names and the passport
// check over the guests list in its order, the average age, and the names printed as a PDF.
#include "common/UserSettings.h"
#include "common/GuestAges.h"
#include "guests/GuestLists.h"
#include "guests/OpenGuestLists.h"
#include "guests/frmGuestsNamesAge.h"
#include "guests/frmNationalities.h"
#include "platform/core/Dates.h"
#include "platform/db/DbQuery.h"
#include "platform/print/PrintFrame.h"
#include "platform/ui/WidgetModal.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDb.h"
#include "platform/core/Clock.h"

#include <QCheckBox>
#include <QFile>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTemporaryDir>

namespace {
// Checks the lists built from the rooms and bookings of guests in house, first as plain lines of
// text, then through their windows and a printed PDF. The fixture stores a small hotel whose
// arrivals are relative to today; list() reads it through the in-house query, and the line
// builders turn the result into text. The PDF is turned back into text by the external program
// pdftotext, which must be installed. The modal handler and the printer settings outlive a single
// call, so the test that changes them puts them back.
QString PdfText(const QString& file) {
  QProcess p;
  // The -layout option keeps the columns side by side, and the last "-" sends the text to standard
  // output, where it is read.
  p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
  p.waitForFinished(60000);
  return QString::fromUtf8(p.readAllStandardOutput());
}
}  // namespace

// Three occupied rooms and one, 102, with booking -1 that must stay out of the lists. The birthday
// 1899-12-30 stands for no date.
class GuestLists : public DbTest {
protected:
  void SetUp() override {
    DbTest::SetUp();
    dialogs.reset();
    today = Today();
    const QString yesterday = today.addDays(-1).toString(Qt::ISODate);
    // Bookings 1 and 3 share yesterday's arrival through %1; booking 2 arrives today through %2.
    exec(QString("INSERT INTO bookings (booking_id, arrival, departure) VALUES (1, '%1', '2026-08-15'), "
                 "(2, '%2', '2026-08-03'), (3, '%1', '2026-09-01')")
             .arg(yesterday, today.toString(Qt::ISODate)));
    // Room 7 arrived today without passports; room 12 yesterday with one missing; a Greek name
    // longer than a cell; "GERMANY " with a trailing blank is a nationality of its own.
    exec(
        "INSERT INTO rooms (room_number, booking_id, name_1, birthday_1, passport_1, nationality_1, "
        "name_2, birthday_2, passport_2, nationality_2) VALUES "
        "('12', 1, 'ΠΑΠΑΔΟΠΟΥΛΟΣ ΓΕΩΡΓΙΟΣ', '1980-06-15', 'P1', 'GREECE', 'SMITH ANNA', '1899-12-30', '', 'GERMANY'),"
        "('7', 2, 'MÜLLER HANS', '2000-12-31', '', 'GERMANY', '', '1899-12-30', '', ''),"
        "('101', 3, 'DUPONT', '1899-12-30', 'F1', 'GERMANY ', 'DUPONT MARIE', '1975-01-01', 'F2', 'GERMANY'),"
        "('102', -1, '', '1899-12-30', '', '', '', '1899-12-30', '', '')");
  }
  // Runs the query afresh at each call, so a test sees its own updates.
  QList<TGuestListRoom> list() {
    DbQuery q(*db, InHouseRoomsSql);
    q.open();
    return ReadInHouseRooms(q);
  }
  ScriptedDialogs& dialogs = ScriptedDialogs::instance();
  QDate today;
};

TEST_F(GuestLists, NationalitiesCountedAscendingWithTheTotal) {
  // Sorted by count, not by name: the single "GERMANY " comes first and the three GERMANY guests
  // last.
  EXPECT_EQ(NationalityLines(*db),
            (QStringList{"GERMANY                1", "GREECE                 1", "GERMANY                3",
                         "------------------------", "TOTAL                  5"}));
  // With no guests even the rule and the TOTAL line are left out.
  exec("DELETE FROM rooms");
  EXPECT_TRUE(NationalityLines(*db).isEmpty());
}

TEST_F(GuestLists, AgesAndNamesPerRoomInTheListOrder) {
  const QDate on(2026, 7, 1);
  // A fixed date keeps the ages stable: 2026 - 1980 = 46 for room 12. A guest without a birthday
  // leaves a blank cell in place, so DUPONT MARIE's 51 stays second. Rooms sort as numbers, 7
  // before 12 before 101.
  EXPECT_EQ(AgeLines(list(), on), (QStringList{"    7 |  03/08 | 26    |       |       |       |      ",
                                               "   12 |  15/08 | 46    |       |       |       |      ",
                                               "  101 |  01/09 |       | 51    |       |       |      "}));
  const QString blank(17, ' ');
  // A name cell is 17 wide: at most 16 letters of the name and a blank, hence the cut after ΓΕΩ.
  EXPECT_EQ(NameLines(list()),
            (QStringList{"    7| 03-08 |MÜLLER HANS      |" + blank + "|" + blank + "|" + blank + "|" + blank,
                         "   12| 15-08 |ΠΑΠΑΔΟΠΟΥΛΟΣ ΓΕΩ |SMITH ANNA       |" + blank + "|" + blank + "|" + blank,
                         "  101| 01-09 |DUPONT           |DUPONT MARIE     |" + blank + "|" + blank + "|" + blank}));
  // The ages count calendar years; the average counts days / 365, so the guest born on
  // 2000-12-31 counts 25 there: (46 + 25 + 51) / 3 = 40.66, cut to 40.6.
  EXPECT_DOUBLE_EQ(AverageAge(Birthdays(list()), on), 40.6);
}

TEST_F(GuestLists, PassportCheckLeavesOutTodaysArrivals) {
  // Room 7 has no passport either, but its guest arrived today, so room 12 alone is named.
  EXPECT_EQ(EmptyPassportsMessage(list(), today), "Δωμάτια χωρίς διαβατήρια : \n12 ");
  exec("UPDATE rooms SET passport_2 = 'X' WHERE room_number = '12'");
  EXPECT_EQ(EmptyPassportsMessage(list(), today), "Όλα εντάξει!");
}

TEST_F(GuestLists, WindowsShowTheListsAndNamesPrintAsPdf) {
  DbQuery q(*db, InHouseRoomsSql);
  q.open();
  q.seek(2);
  QStringList shown;
  // Stands in for running a dialog modally. It holds references to locals of this test, so it must
  // be removed before they go out of scope.
  SetModalHandler([&](QDialog& d) {
    shown << d.windowTitle();
    if (auto* w = qobject_cast<TfrmGuestsNamesAge*>(&d)) {
      EXPECT_EQ(w->Lines(), AgeLines(list()));
    }
    if (auto* w = qobject_cast<TfrmNationalities*>(&d)) {
      // Three nationalities, the rule and the total.
      EXPECT_EQ(w->Memo1->toPlainText().split('\n').size(), 5);
    }
    return int(QDialog::Accepted);
  });
  ShowGuestAges(q);
  ShowNationalities(*db);
  EXPECT_EQ(shown, (QStringList{"Ηλικίες πελατών", "Εθνικότητες"}));
  EXPECT_EQ(q.row(), 2);  // the list's current row stays
  SetModalHandler({});

  QTemporaryDir dir;
  // The settings are program-wide; they are saved so that later tests do not print into this
  // temporary folder.
  const TPrinterSettings saved = PrinterSettings();
  SetPrinterSettings({QString(), QStringLiteral("LumarinTestPdf"), dir.path()});
  ShowGuestNames(q, 2, true);
  SetPrinterSettings(saved);
  const QString file = TPrinterObject::pdfFileFor(dir.path(), QStringLiteral("NamesAges"));
  ASSERT_TRUE(QFile::exists(file));
  const QString text = PdfText(file);
  EXPECT_TRUE(text.contains("ΠΑΠΑΔΟΠΟΥΛΟΣ ΓΕΩ |SMITH ANNA")) << text.toStdString();
  EXPECT_TRUE(text.contains("101| 01-09 |DUPONT")) << text.toStdString();
}
