// The three lists of issued documents driven as a user drives them: opened from the main menu's
// "Λογιστικά", filtered, summed, withdrawn from, exported, linked to each other, shown again.
// With LUMARIN_SHOTS set to a folder, each test leaves a picture of its window there.
#include "app/MainWindowFixture.h"
#include "platform/core/Clock.h"

#include "accounting/frmVoucherInvoicesView.h"
#include "accounting/frmVoucherOvernightTaxView.h"
#include "accounting/frmVoucherReceiptsView.h"
#include "common/ParamsHotel.h"
#include "common/NumberFormat.h"
#include "common/ParamsSeries.h"
#include "data/Series.h"
#include "data/dmLumarin.h"
#include "kit/WidgetLookupCombo.h"
#include "support/TypeKeys.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QUrlQuery>

#include <optional>

namespace {

QString Amount(const char* text) { return FormatFloat("#,##0.00", Money::fromString(text)); }

class VoucherLists : public MainWindowTest {
protected:
  void SetUp() override {
    // The documents are of 10 January to 10 March of this year and the lists run to today: early
    // in a year the tests stand on the last day of March.
    const QDate spring(Today().year(), 3, 31);
    if (Today() < spring) pin_.emplace(QDateTime(spring, Now().time()), TClockMotion::Runs);
    MainWindowTest::SetUp();
    storeColors();
    const int year = Today().year();
    day = [year](int month, int d) { return QDate(year, month, d).toString(Qt::ISODate); };
    exec(
        "UPDATE params SET value_str = 'ΑΚΡΟΓΙΑΛΙ' WHERE key_name = 'HotelData1A';"
        "UPDATE params SET value_str = 'ΠΑΡΑΡΤΗΜΑ' WHERE key_name = 'HotelData1B';"
        "UPDATE params SET value_str = 'Α' WHERE key_name IN ('APYLetter1', 'TPYLetter1', 'TDLetter1');"
        "UPDATE params SET value_str = 'Β' WHERE key_name IN ('APYLetter2', 'TPYLetter2', 'TDLetter2');"
        "UPDATE params SET value_int = 4 WHERE key_name IN ('APYNumber1', 'TPYNumber1', 'TDNumber1');"
        "INSERT INTO touroper (touroper_id, display_name, enabled, display_order, commission, invoices_send, email) "
        "VALUES (1, 'ALPHA', 1, 1, 10, 1, 'desk@alpha.example'), (2, 'BETA', 1, 2, 0, 0, '');"
        "INSERT INTO rooms (room_number) VALUES ('101'), ('102');");
    // Receipts of hotel 1: 3 (ALPHA, two rooms, March), 2 (BETA, February), 1 (ALPHA, January);
    // invoices 1 to 3 alike; one receipt of hotel 2.
    for (const char* table : {"a_receipts", "a_invoices"}) {
      const QString stem = QString(table).endsWith("invoices") ? "invoice" : "receipt";
      exec(QString("INSERT INTO %1 (%2_series, %2_number, issue_date, touroper_id, booking_number, room_number, "
                   "guest_name, arrival, departure, pax, rooms_net, rooms_vat, food_net, food_vat, payment) VALUES "
                   "('Α', 1, '%3', 1, 'K-1', '101', 'ΠΑΠΑΔΟΠΟΥΛΟΣ', '%3', '%3', 2, 100, 13, 20, 2.6, 0), "
                   "('Α', 2, '%4', 2, 'K-2', '102', 'MÜLLER', '%4', '%4', 2, 200, 26, 0, 0, 1), "
                   "('Α', 3, '%5', 1, 'K-3', '101', 'SMITH', '%5', '%5', 3, 300, 39, 50, 6.5, 3), "
                   "('Α', 3, '%5', 1, 'K-3', '102', 'SMITH', '%5', '%5', 2, 100, 13, 0, 0, 3)")
               .arg(table, stem, day(1, 10), day(2, 10), day(3, 10)));
    }
    exec(
        "INSERT INTO b_receipts (receipt_series, receipt_number, issue_date, touroper_id, room_number) VALUES "
        "('Β', 9, '" +
        day(3, 1) +
        "', 2, '101');"
        "INSERT INTO bookings (booking_number, departure, room_number, invoiced) VALUES "
        "('K-3', '" +
        day(3, 10) + "', '101', 1), ('K-2', '" + day(2, 10) +
        "', '102', 1);"
        "INSERT INTO a_overnight_tax (overnight_series, overnight_number, voucher_name, voucher_series, "
        "voucher_number, issue_date, num_of_rooms, guest_name, arrival, departure, tax_per_night) VALUES "
        "('Α', 3, 'ΑΠΥ', 'Α', 3, '" +
        day(3, 10) + "', 2, 'SMITH', '" + day(3, 7) + "', '" + day(3, 10) + "', 1.5)");
    start();
    ASSERT_TRUE(AppLumarin->StartedUp());
  }

  template <class W>
  W* open(const char* entry) {
    QAction* a = AppLumarin->menuBar()->findChild<QAction*>(entry);
    EXPECT_NE(a, nullptr) << entry;
    if (!a) return nullptr;
    EXPECT_TRUE(a->isEnabled()) << entry;
    a->trigger();
    const auto windows = AppLumarin->findChildren<W*>();
    EXPECT_EQ(windows.size(), 1) << entry;
    return windows.value(0);
  }
  static QList<int> numbers(TVoucherList* w) {
    QList<int> out;
    const QString field = IssuedNumberField(w->Kind());
    for (int r = 0; r < w->qryList.recordCount(); ++r) out << w->qryList.value(r, w->qryList.fieldIndex(field)).toInt();
    return out;
  }
  static QString cell(TVoucherList* w, int row, int column) {
    return w->dbgr->model()->index(row, column).data().toString();
  }
  void shot(QWidget* w, const QString& name) {
    const QString folder = qEnvironmentVariable("LUMARIN_SHOTS");
    if (!folder.isEmpty()) w->grab().save(QDir(folder).filePath(name + ".png"));
  }
  int counterOf(const char* key) {
    return count(QString("SELECT value_int FROM params WHERE key_name = '%1'").arg(key));
  }

  std::optional<TClockPin> pin_;
  std::function<QString(int, int)> day;
};

// The receipts list from the menu: the hotels' names, the year's receipts newest first with
// their payment kind, the operator and month filters, the summary by departure, the count.
TEST_F(VoucherLists, ReceiptsListFiltersSumsAndCounts) {
  auto* w = open<TfrmVoucherReceiptsView>("mnLogisticsReceipts");
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(w->windowTitle(), "Προβολή αποδείξεων παροχής υπηρεσιών");
  EXPECT_EQ(w->cbxHotel->count(), 2);
  EXPECT_EQ(w->cbxHotel->itemText(1), "ΠΑΡΑΡΤΗΜΑ");
  EXPECT_EQ(numbers(w), QList<int>({3, 3, 2, 1}));
  EXPECT_EQ(cell(w, 0, 16), "Επί πιστώση  ");
  EXPECT_EQ(cell(w, 2, 16), "Πιστωτική  ");
  EXPECT_EQ(cell(w, 0, 15), Amount("395.50"));
  shot(w, "receipts");

  w->cbAllTouroper->setChecked(true);
  EXPECT_TRUE(w->lbCommission->isVisible());
  EXPECT_EQ(w->lbCommission->text(), "Προμήθεια % :    10");
  EXPECT_EQ(numbers(w), QList<int>({3, 3, 1}));
  w->cbxToMonth->setCurrentIndex(1);
  emit w->cbxToMonth->activated(1);  // January to February
  EXPECT_EQ(numbers(w), QList<int>({1}));
  w->cbxFromMonth->setCurrentIndex(5);
  emit w->cbxFromMonth->activated(5);  // after the to-month: held at February
  EXPECT_EQ(w->cbxFromMonth->currentIndex(), 1);
  EXPECT_EQ(numbers(w), QList<int>());
  w->cbWithDates->setChecked(false);
  EXPECT_EQ(w->cbxFromMonth->currentIndex(), -1);
  EXPECT_EQ(numbers(w), QList<int>({3, 3, 1}));
  w->btSummary->click();
  EXPECT_EQ(w->edNet->text(), Amount("570"));  // ALPHA: 100 + 20, 300 + 50, 100
  EXPECT_EQ(w->edGross->text(), Amount("644.10"));

  messages().clear();
  w->mnViewQuant->trigger();
  EXPECT_EQ(messages(), QStringList({"Αριθμός παραστατικών : 2"}));

  w->cbxHotel->setCurrentIndex(1);
  emit w->cbxHotel->activated(1);
  EXPECT_FALSE(w->cbAllTouroper->isChecked());
  EXPECT_TRUE(w->cbWithDates->isChecked());
  EXPECT_EQ(w->cbxFromMonth->currentIndex(), 1);  // the months chosen before
  EXPECT_EQ(numbers(w), QList<int>());
  w->cbWithDates->setChecked(false);
  EXPECT_EQ(numbers(w), QList<int>({9}));
}

// Shown again, the list starts over (hotel 1, whole year, no operator, printer output) in the
// same window; reached from another list, it is that same window too.
TEST_F(VoucherLists, ListsAreKeptAndResetAtEveryShowing) {
  auto* w = open<TfrmVoucherReceiptsView>("mnLogisticsReceipts");
  ASSERT_NE(w, nullptr);
  ScriptedDialogs::instance().files.enqueue("/tmp");
  w->mnExportSelectFolder->trigger();
  EXPECT_EQ(w->SelectedFolder, "/tmp");
  w->cbAllTouroper->setChecked(true);
  w->mnPrintPDF->trigger();
  w->cbxHotel->setCurrentIndex(1);
  emit w->cbxHotel->activated(1);
  w->close();
  EXPECT_FALSE(w->isVisible());

  auto* again = open<TfrmVoucherReceiptsView>("mnLogisticsReceipts");
  EXPECT_EQ(again, w);
  EXPECT_EQ(w->cbxHotel->currentIndex(), 0);
  EXPECT_EQ(w->HotelNo, 1);
  EXPECT_FALSE(w->cbAllTouroper->isChecked());
  EXPECT_FALSE(w->ToPdf);
  EXPECT_TRUE(w->mnPrintPrint->isChecked());
  EXPECT_TRUE(w->SelectedFolder.isEmpty());
  EXPECT_EQ(w->cbxFromMonth->currentIndex(), 0);
  EXPECT_EQ(w->cbxToMonth->currentIndex(), 11);

  w->mnLinkFirst->trigger();  // "Τιμολόγια"
  auto* invoices = AppLumarin->findChildren<TfrmVoucherInvoicesView*>().value(0);
  ASSERT_NE(invoices, nullptr);
  EXPECT_TRUE(invoices->isVisible());
  EXPECT_TRUE(invoices->ToPdf);
  invoices->mnLinkFirst->trigger();  // "Αποδείξεις"
  EXPECT_EQ(AppLumarin->findChildren<TfrmVoucherReceiptsView*>().size(), 1);
  invoices->mnLinkSecond->trigger();  // "Περιβαλλοντικό τέλος"
  auto* tax = AppLumarin->findChildren<TfrmVoucherOvernightTaxView*>().value(0);
  ASSERT_NE(tax, nullptr);
  EXPECT_EQ(tax, open<TfrmVoucherOvernightTaxView>("mnLogisticsOvernightTax"));
  // The stay-tax list keeps its export folder for the whole run.
  tax->SelectedFolder = "/tmp";
  tax->close();
  open<TfrmVoucherOvernightTaxView>("mnLogisticsOvernightTax");
  EXPECT_EQ(tax->SelectedFolder, "/tmp");
  EXPECT_EQ(cell(tax, 0, 10), Amount("9"));
  EXPECT_EQ(cell(tax, 0, 3), "Α3");
  shot(tax, "overnight-tax");
}

// The withdrawal asks first, naming the document: only Yes goes on. It removes the hotel's last
// receipt whatever the list shows (here BETA's older receipt on the top row), frees its group and
// takes its stay-tax receipt along, the last of its series; a refusal is said without a question.
TEST_F(VoucherLists, WithdrawalFromAFilteredListRemovesTheRealLastReceipt) {
  auto* w = open<TfrmVoucherReceiptsView>("mnLogisticsReceipts");
  ASSERT_NE(w, nullptr);
  w->cbAllTouroper->setChecked(true);
  w->dblcbTouroper->setKeyValue(2);
  emit w->dblcbTouroper->activated(w->dblcbTouroper->currentIndex());
  EXPECT_EQ(numbers(w), QList<int>({2}));

  for (TMsgButton refusal : {TMsgButton::No, TMsgButton::Cancel}) {
    ScriptedDialogs::instance().answers.enqueue(refusal);
    w->mnDeleteLast->trigger();
    EXPECT_EQ(count("SELECT COUNT(*) FROM a_receipts"), 4);
  }
  messages().clear();
  ScriptedDialogs::instance().answers.enqueue(TMsgButton::Yes);
  w->mnDeleteLast->trigger();
  // The question names the hotel's last receipt, not the row shown, and its stay-tax receipt,
  // the last of its series, which goes with it.
  EXPECT_EQ(messages(), QStringList({"Θέλετε να διαγράψετε το τελευταίο παραστατικό;\n\nΑΠΥ Α3 της " +
                                         QDate::fromString(day(3, 10), Qt::ISODate).toString("dd/MM/yyyy") +
                                         "\nΠελάτης: ALPHA (SMITH)\nΠοσό: " + Amount("508.5") +
                                         "\n\nΜαζί του διαγράφεται και η απόδειξη φόρου διαμονής Α3 (" + Amount("9") +
                                         "), η τελευταία της σειράς της.",
                                     "Διαγράφηκαν το ΑΠΥ Α3 και η απόδειξη φόρου διαμονής Α3."}));
  EXPECT_EQ(ScriptedDialogs::instance().titles.last(), "Διαγραφή παραστατικού");
  EXPECT_EQ(count("SELECT COUNT(DISTINCT receipt_number) FROM a_receipts"), 2);
  EXPECT_EQ(count("SELECT COUNT(*) FROM a_receipts WHERE receipt_number = 2"), 1);
  EXPECT_EQ(counterOf("APYNumber1"), 3);
  EXPECT_EQ(APYNumber1, 3);
  EXPECT_EQ(count("SELECT COUNT(*) FROM a_overnight_tax"), 0);
  EXPECT_EQ(counterOf("TDNumber1"), 3);
  EXPECT_EQ(count("SELECT invoiced FROM bookings WHERE booking_number = 'K-3'"), 0);
  EXPECT_EQ(count("SELECT invoiced FROM bookings WHERE booking_number = 'K-2'"), 1);
  EXPECT_EQ(numbers(w), QList<int>({2}));

  // Number 2 is last now, but the counter was moved on by hand: refused, said so, nothing gone.
  exec("UPDATE params SET value_int = 7 WHERE key_name = 'APYNumber1'");
  messages().clear();
  w->mnDeleteLast->trigger();
  ASSERT_EQ(messages().size(), 1);
  EXPECT_TRUE(messages()[0].contains("δεν είναι το τελευταίο")) << messages()[0].toStdString();
  EXPECT_EQ(count("SELECT COUNT(*) FROM a_receipts"), 2);
}

// A withdrawal that fails (another desk holds the counter while it issues) shows its error,
// takes the series from the database again and reminds of nothing.
TEST_F(VoucherLists, FailedWithdrawalShowsItsErrorAndRereadsTheSeries) {
  auto* w = open<TfrmVoucherInvoicesView>("mnLogisticsInvoices");
  ASSERT_NE(w, nullptr);
  DbConnection deskB("deskB");
  deskB.open(settings());
  deskB.startTransaction();
  EXPECT_EQ(TakeNextNumber(deskB, "TPYNumber1"), 4);
  DbQuery(ProgramConnection(), "SET SESSION innodb_lock_wait_timeout = 1").execute();
  TPYNumber1 = 99;  // whatever memory held, the database's counter is shown afterwards
  messages().clear();
  ScriptedDialogs::instance().answers.enqueue(TMsgButton::Yes);
  w->mnDeleteLast->trigger();
  ASSERT_EQ(messages().size(), 2);
  // The server's lock wait, tried again and still there, in Greek.
  EXPECT_EQ(messages()[1],
            "Η διαγραφή δεν έγινε: Άλλος σταθμός εργασίας άλλαζε την ίδια στιγμή τα ίδια στοιχεία "
            "και η εργασία δεν ολοκληρώθηκε. Δοκιμάστε ξανά.");
  deskB.rollback();
  EXPECT_EQ(TPYNumber1, 4);
  EXPECT_EQ(count("SELECT COUNT(*) FROM a_invoices"), 4);
  EXPECT_EQ(counterOf("TPYNumber1"), 4);
}

// The invoices' presentations, sent marks of an operator's period and the mail to it.
TEST_F(VoucherLists, InvoicesMarkSentAndMailTheOperator) {
  auto* w = open<TfrmVoucherInvoicesView>("mnLogisticsInvoices");
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->windowTitle(), "Προβολή τιμολογίων παροχής υπηρεσιών");
  EXPECT_FALSE(w->mnSentInvoices->menuAction()->isEnabled());
  EXPECT_FALSE(w->mnStatement->isEnabled());
  EXPECT_EQ(w->lbInvoicesView->text(), "Όλα τα τιμολόγια");
  EXPECT_EQ(w->dtpFromDate->date(), QDate(Today().year(), 1, 1));
  EXPECT_EQ(w->dtpToDate->date(), Today());
  EXPECT_EQ(numbers(w), QList<int>({3, 3, 2, 1}));

  w->cbAllTouroper->setChecked(true);
  EXPECT_TRUE(w->mnSentInvoices->menuAction()->isEnabled());
  EXPECT_TRUE(w->mnStatement->isEnabled());
  EXPECT_TRUE(w->cbActiveTourOper->isVisible());
  EXPECT_EQ(numbers(w), QList<int>({3, 3, 1}));
  ScriptedDialogs::instance().answers.enqueue(TMsgButton::Yes);
  w->mnSentInvoicesMark->trigger();
  EXPECT_EQ(ScriptedDialogs::instance().titles.last(), "Μαρκάρισμα αποστολής");
  EXPECT_EQ(count("SELECT COUNT(*) FROM a_invoices WHERE sent_date = CURDATE()"), 3);
  EXPECT_EQ(cell(w, 0, 16), Today().toString("dd/MM") + "  ");
  shot(w, "invoices");

  w->mnEmailOpenClient->trigger();
  ASSERT_EQ(ScriptedDialogs::instance().opened.size(), 1);
  const QString link = ScriptedDialogs::instance().opened[0];
  EXPECT_TRUE(link.startsWith("mailto:desk@alpha.example?subject=")) << link.toStdString();
  const QString y = QString::number(Today().year());
  EXPECT_EQ(QUrlQuery(link.section('?', 1)).queryItemValue("subject", QUrl::FullyDecoded),
            " INVOICES 10/01/" + y + " - 10/03/" + y);

  w->mnInvoicesViewSent->trigger();
  EXPECT_EQ(w->lbInvoicesView->text(), "Απεσταλμένα τιμολόγια");
  EXPECT_FALSE(w->cbAllTouroper->isChecked());
  EXPECT_EQ(numbers(w), QList<int>({3, 3, 1}));
  w->mnInvoicesViewUnsent->trigger();
  EXPECT_EQ(numbers(w), QList<int>());  // BETA's is unsent but BETA is not paid by transfer
  w->mnInvoicesViewAll->trigger();
  EXPECT_EQ(numbers(w), QList<int>({3, 3, 2, 1}));
}

// The exports from the menu: into the chosen folder under the proposed name, without a question.
TEST_F(VoucherLists, ExportsGoIntoTheChosenFolderUnderTheirNames) {
  QTemporaryDir out;
  auto* w = open<TfrmVoucherReceiptsView>("mnLogisticsReceipts");
  ASSERT_NE(w, nullptr);
  ScriptedDialogs::instance().files.enqueue(out.path());
  w->mnExportSelectFolder->trigger();
  w->mnExportXls->trigger();
  EXPECT_TRUE(QFileInfo::exists(out.filePath("ΑΠΟΔΕΙΞΕΙΣ  ΙΑΝΟΥΑΡΙΟΣ - ΔΕΚΕΜΒΡΙΟΣ.xls")));

  auto* inv = open<TfrmVoucherInvoicesView>("mnLogisticsInvoices");
  ASSERT_NE(inv, nullptr);
  ScriptedDialogs::instance().files.enqueue(out.path());
  inv->mnExportSelectFolder->trigger();
  inv->cbAllTouroper->setChecked(true);
  inv->mnExportBalance->trigger();
  inv->mnStatement->trigger();
  const QString y = Today().toString("yy");
  const QString period = "10-01-" + y + " - 10-03-" + y;
  EXPECT_TRUE(QFileInfo::exists(out.filePath("ΙΣΟΖΥΓΙΟ ALPHA  " + period + ".xls")));
  EXPECT_TRUE(QFileInfo::exists(out.filePath("ALPHA  " + period + ".xls")));
  EXPECT_TRUE(messages().isEmpty()) << messages().join('|').toStdString();
}

// A double click shows the row's document as text, "Απόδειξης" asks the number first (0 is
// refused), "Αλλαγή" corrects the current row; the stay-tax list has no correction.
TEST_F(VoucherLists, ViewAndCorrectionOpenFromTheList) {
  auto* w = open<TfrmVoucherReceiptsView>("mnLogisticsReceipts");
  ASSERT_NE(w, nullptr);
  w->dbgr->setCurrentIndex(w->dbgr->model()->index(2, 0));
  w->dbgrDblClick();
  EXPECT_EQ(shown, QStringList({"frmVoucherView"}));
  ScriptedDialogs::instance().inputs.enqueue("0");
  w->mnViewOne->trigger();
  EXPECT_EQ(messages().last(), "Άκυρος αριθμός αποδείξης!");
  ScriptedDialogs::instance().inputs.enqueue("3");
  w->mnViewOne->trigger();
  EXPECT_EQ(shown.size(), 2);
  w->mnModify->trigger();
  EXPECT_EQ(shown.last(), "frmVoucherModify");
  auto* tax = open<TfrmVoucherOvernightTaxView>("mnLogisticsOvernightTax");
  ASSERT_NE(tax, nullptr);
  EXPECT_EQ(tax->mnModify, nullptr);
}

// The invoices' pop-up periods from the current row: its month, its year; a from date of another
// year than the year box becomes today.
TEST_F(VoucherLists, InvoicesPeriodsFromTheCurrentRow) {
  auto* w = open<TfrmVoucherInvoicesView>("mnLogisticsInvoices");
  ASSERT_NE(w, nullptr);
  const int y = Today().year();
  w->dbgr->setCurrentIndex(w->dbgr->model()->index(0, 0));  // invoice 3 of 10 March
  w->popInvoicesViewDayMonthYear(2);
  EXPECT_EQ(w->dtpFromDate->date(), QDate(y, 3, 1));
  EXPECT_EQ(w->dtpToDate->date(), QDate(y, 3, 31));
  EXPECT_EQ(numbers(w), QList<int>({3, 3}));
  w->popInvoicesViewDayMonthYear(3);
  EXPECT_EQ(w->dtpToDate->date(), QDate(y, 12, 31));
  EXPECT_EQ(numbers(w), QList<int>({3, 3, 2, 1}));
  w->dtpFromDate->setDate(QDate(y - 1, 6, 1));
  EXPECT_EQ(w->FromDate, Today());
  EXPECT_EQ(w->dtpFromDate->date(), Today());
}

// The invoices' period typed at the keyboard is the period listed: a date is read once typed
// whole. Read section by section, the day of a to date "05/04" (5 March, before the from date)
// moved the to date onto the from date before its month came, and the day of a from date "20/02"
// (20 March, after the to date) moved the to date on.
TEST_F(VoucherLists, InvoicesPeriodTypedAtTheKeyboard) {
  const int y = Today().year();
  const QString yy = QString::number(y % 100).rightJustified(2, u'0');
  struct Case {
    bool fromDate;
    QString keys;
    QDate from, to;
  };
  const Case cases[] = {
      {false, "05/04{Tab}", QDate(y, 3, 10), QDate(y, 4, 5)},
      {false, "{Ctrl+A}20/03/" + yy + "{Enter}", QDate(y, 3, 10), QDate(y, 3, 20)},
      {true, "20/02{Tab}", QDate(y, 2, 20), QDate(y, 3, 15)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys.toStdString());
    auto* w = open<TfrmVoucherInvoicesView>("mnLogisticsInvoices");
    ASSERT_NE(w, nullptr);
    // The window's own activation, still on its way, would take the focus out of the field (and
    // with it the date half typed) in the middle of the keys.
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    w->dtpFromDate->setDate(QDate(y, 3, 10));
    w->dtpToDate->setDate(QDate(y, 3, 15));
    QDateEdit* field = c.fromDate ? w->dtpFromDate : w->dtpToDate;
    EnterByTab(field);
    TypeKeys(field, c.keys);
    EXPECT_EQ(w->FromDate, c.from);
    EXPECT_EQ(w->ToDate, c.to);
    EXPECT_EQ(w->dtpFromDate->date(), c.from);
    EXPECT_EQ(w->dtpToDate->date(), c.to);
    EXPECT_EQ(numbers(w), QList<int>({3, 3}));  // invoice 3 of 10 March, of two rooms
    w->close();
  }
}

}  // namespace
