// The issued receipts, invoices and stay-tax receipts as lists on the real server: the list
// statements per filter, totals and counts, the withdrawal of the last document with its
// counter (two desks included), the invoices' sent marks, mail link and balance, the reprints'
// numbers, and the .xls workbooks read back by FreeXL and xlrd.
#include "accounting/IssuedDocuments.h"
#include "accounting/CheckOutDocuments.h"
#include "accounting/DocumentText.h"
#include "common/ParamsGeneral.h"
#include "common/Printouts.h"
#include "common/SqlConstants.h"
#include "common/NumberFormat.h"
#include "common/ParamsHotel.h"
#include "common/ParamsSeries.h"
#include "data/ParamStore.h"
#include "data/Series.h"
#include "platform/db/DbError.h"
#include "platform/db/DbQuery.h"
#include "platform/xls/XlsWriter.h"
#include "support/PdfPrinter.h"
#include "support/PointSeparators.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDb.h"
#include "support/TestProxy.h"
#include "support/Race.h"
#include "support/XlsReadBack.h"
#include "platform/core/Clock.h"

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUrlQuery>

#include <chrono>
#include <thread>

namespace {

class IssuedDocs : public DbTest {
protected:
  void SetUp() override {
    DbTest::SetUp();
    ScriptedDialogs::instance().reset();
    ForgetReadParams();
    ReadSeries(*db);  // creates the counters
    exec(
        "UPDATE params SET value_str = 'Α' WHERE key_name IN ('APYLetter1', 'TPYLetter1', 'TDLetter1');"
        "UPDATE params SET value_str = 'Β' WHERE key_name IN ('APYLetter2', 'TPYLetter2', 'TDLetter2');"
        "INSERT INTO touroper (touroper_id, display_name, enabled, display_order, commission, invoices_send, email) "
        "VALUES (1, 'ALPHA', 1, 1, 20, 1, 'desk@alpha.example'), (2, 'BETA', 1, 2, 0, 0, ''), "
        "(3, 'ΞΕΝΟΔΟΧΕΙΟ', 1, 3, 0, 0, '');"
        "INSERT INTO rooms (room_number) VALUES ('101'), ('102'), ('103')");
    ReadSeries(*db);
  }

  // One line of a receipt or invoice.
  void line(const QString& table, const QString& series, int number, const QString& issued, int oper,
            const QString& booking, const QString& room, const QString& departure, const QString& roomsNet,
            const QString& sent = "1899-12-30") {
    const bool invoice = table.endsWith("invoices");
    const QString stem = invoice ? "invoice" : "receipt";
    DbQuery q(*db, QString("INSERT INTO %1 (%2_series, %2_number, issue_date, touroper_id, booking_number, "
                           "room_number, guest_name, arrival, departure, rooms_net, rooms_vat, food_net, food_vat%3) "
                           "VALUES (:s, :n, :i, :o, :b, :r, 'ΠΑΠΑΣ', DATE_SUB( :d, INTERVAL 3 DAY ), :d, :net, "
                           ":net / 10, 20, 2%4)")
                       .arg(table, stem, invoice ? ", sent_date" : "", invoice ? ", :sent" : ""));
    q.setText("s", series);
    q.setInt("n", number);
    q.setDate("i", QDate::fromString(issued, Qt::ISODate));
    q.setInt("o", oper);
    q.setText("b", booking);
    q.setText("r", room);
    q.setDate("d", QDate::fromString(departure, Qt::ISODate));
    q.setMoney("net", Money::fromString(roomsNet));
    if (invoice) q.setDate("sent", QDate::fromString(sent, Qt::ISODate));
    q.execute();
  }
  void setCounter(const QString& key, int next) {
    DbQuery q(*db, "UPDATE params SET value_int = :v WHERE key_name = :k");
    q.setInt("v", next);
    q.setText("k", key);
    q.execute();
    ReadSeries(*db);
  }
  int counter(const QString& key) {
    DbQuery q(*db, "SELECT key_name, value_int FROM params WHERE key_name = :k");
    q.setText("k", key);
    q.open();
    return int(q.asInt("value_int"));
  }
  QStringList rows(const QString& sql) { return QueryRows(*db, sql); }

  // The numbers a list shows, one per row.
  QList<int> listed(TIssuedKind kind, const TIssuedFilter& f) {
    DbQuery q(*db);
    SetIssuedList(q, kind, f);
    q.open();
    QList<int> out;
    for (q.first(); !q.eof(); q.next()) out << int(q.asInt(IssuedNumberField(kind)));
    return out;
  }

  // Receipts of hotel 1: number 3 of two rooms (issued this March, ALPHA), number 2 (BETA, issued in
  // January for a stay that left in December), number 1 (ALPHA, last year); hotel 2 has number 7.
  void receipts() {
    line("a_receipts", "Α", 1, "2025-06-10", 1, "K-1", "101", "2025-06-10", "100");
    line("a_receipts", "Α", 2, "2026-01-05", 2, "K-2", "102", "2025-12-30", "50");
    line("a_receipts", "Α", 3, "2026-03-10", 1, "K-3", "101", "2026-03-10", "200");
    line("a_receipts", "Α", 3, "2026-03-10", 1, "K-3", "103", "2026-03-10", "300");
    line("b_receipts", "Β", 7, "2026-03-11", 1, "K-9", "101", "2026-03-11", "70");
  }
};

TIssuedFilter Period(int hotel, bool byOperator, int oper, bool byDates, const QString& from, const QString& to) {
  TIssuedFilter f;
  f.hotel = hotel;
  f.byOperator = byOperator;
  f.touroperId = oper;
  f.byDates = byDates;
  f.from = QDate::fromString(from, Qt::ISODate);
  f.to = QDate::fromString(to, Qt::ISODate);
  f.year = f.from.isValid() ? f.from.year() : 2026;
  return f;
}

// The list per hotel, operator and issue period; newest number first, the lines of a receipt
// by room.
TEST_F(IssuedDocs, ReceiptsListFollowsHotelOperatorAndIssuePeriod) {
  receipts();
  const struct {
    const char* what;
    TIssuedFilter filter;
    QList<int> numbers;
  } cases[] = {
      {"hotel 1, no filter", Period(1, false, 0, false, "", ""), {3, 3, 2, 1}},
      {"hotel 2", Period(2, false, 0, false, "", ""), {7}},
      {"operator only", Period(1, true, 1, false, "", ""), {3, 3, 1}},
      {"period only, by issue date", Period(1, false, 0, true, "2026-01-01", "2026-01-31"), {2}},
      {"operator and period", Period(1, true, 1, true, "2026-01-01", "2026-12-31"), {3, 3}},
      {"operator without documents in the period", Period(1, true, 2, true, "2026-03-01", "2026-12-31"), {}},
  };
  for (const auto& c : cases) EXPECT_EQ(listed(TIssuedKind::Receipts, c.filter), c.numbers) << c.what;

  DbQuery q(*db);
  SetIssuedList(q, TIssuedKind::Receipts, Period(1, false, 0, false, "", ""));
  q.open();
  EXPECT_EQ(q.asText("room_number"), "101");
  EXPECT_EQ(q.asText("touroper_name"), "ALPHA");
  EXPECT_EQ(q.asMoney("grand_total"), Money::fromString("242"));  // 200 + 20 VAT + 20 + 2
  EXPECT_EQ(CountDocuments(q, TIssuedKind::Receipts), 3);
}

// The summary sums receipts by departure, where the list filters by issue date: the January
// receipt of a December stay is summed under December.
TEST_F(IssuedDocs, ReceiptTotalsGoByDepartureAndOperator) {
  receipts();
  const struct {
    const char* what;
    TIssuedFilter filter;
    const char* net;
    const char* vat;
  } cases[] = {
      {"December by departure", Period(1, false, 0, true, "2025-12-01", "2025-12-31"), "70", "7"},
      {"January by departure: nothing", Period(1, false, 0, true, "2026-01-01", "2026-01-31"), "0", "0"},
      {"all of hotel 1", Period(1, false, 0, false, "", ""), "730", "73"},
      {"ALPHA in 2026", Period(1, true, 1, true, "2026-01-01", "2026-12-31"), "540", "54"},
      {"hotel 2", Period(2, false, 0, false, "", ""), "90", "9"},
  };
  for (const auto& c : cases) {
    const TDocumentSums s = ReceiptSums(*db, c.filter);
    EXPECT_EQ(s.net, Money::fromString(c.net)) << c.what;
    EXPECT_EQ(s.vat, Money::fromString(c.vat)) << c.what;
  }
}

// Lines stored with four decimals, as documents were issued before amounts were cents: the list's
// columns, the summary, the workbook's figures, the operators' balance and the quarterly totals
// all add the lines' amounts to the cent, as the documents show them. The line of 382.905 and
// 0.0050 was stored 382.91 and shows 382.91: accommodation's gross 382.905 is a half cent, 382.90,
// and board takes the rest of the line, 0.01.
TEST_F(IssuedDocs, FourDecimalLinesAddUpAsShownToTheCent) {
  exec(
      "INSERT INTO a_receipts (receipt_series, receipt_number, issue_date, touroper_id, room_number, departure, "
      "rooms_net, rooms_vat, food_net, food_vat) VALUES "
      "('Α', 5, '2026-08-20', 1, '101', '2026-08-20', 88.4956, 11.5044, 21.2389, 2.7611), "
      "('Α', 5, '2026-08-20', 1, '102', '2026-08-20', 382.905, 0, 0, 0.0050);"
      "INSERT INTO a_invoices (invoice_series, invoice_number, issue_date, touroper_id, room_number, departure, "
      "rooms_net, rooms_vat, food_net, food_vat) VALUES "
      "('Α', 8, '2026-08-20', 1, '101', '2026-08-20', 727.1682, 94.5318, 594.9558, 77.3442), "
      "('Α', 8, '2026-08-20', 1, '102', '2026-08-20', 382.915, 0.0149, 0, 0)");
  DbQuery list(*db);
  SetIssuedList(list, TIssuedKind::Receipts, Period(1, false, 0, false, "", ""));
  list.open();
  const struct {
    const char *room, *net, *vat, *gross;
  } receiptRows[] = {{"101", "109.74", "14.26", "124.00"}, {"102", "382.91", "0", "382.91"}};
  ASSERT_EQ(list.recordCount(), 2);
  for (int r = 0; r < 2; ++r) {
    SCOPED_TRACE(receiptRows[r].room);
    EXPECT_EQ(list.value(r, list.fieldIndex("room_number")).toString(), receiptRows[r].room);
    EXPECT_EQ(Money::fromVariant(list.value(r, list.fieldIndex("total_net"))), Money::fromString(receiptRows[r].net));
    EXPECT_EQ(Money::fromVariant(list.value(r, list.fieldIndex("total_vat"))), Money::fromString(receiptRows[r].vat));
    EXPECT_EQ(Money::fromVariant(list.value(r, list.fieldIndex("grand_total"))),
              Money::fromString(receiptRows[r].gross));
  }
  const TDocumentSums sums = ReceiptSums(*db, Period(1, false, 0, false, "", ""));
  EXPECT_EQ(sums.net, Money::fromString("492.65"));
  EXPECT_EQ(sums.vat, Money::fromString("14.26"));
  EXPECT_EQ(ListSums(list).net, sums.net);
  const QVector<TListedDocument> docs = GatherDocuments(list, TIssuedKind::Receipts);
  ASSERT_EQ(docs.size(), 1);
  EXPECT_EQ(docs[0].rooms, Money::fromString("482.90"));  // 100.00 + 382.90
  EXPECT_EQ(docs[0].food, Money::fromString("24.01"));    // 24.00 + 0.01
  EXPECT_EQ(docs[0].net, Money::fromString("492.65"));

  // The invoice: 727.17 + 594.96 net and 94.53 + 77.34 VAT, then 382.92 + 0.01.
  DbQuery invoices(*db);
  SetIssuedList(invoices, TIssuedKind::Invoices, Period(1, false, 0, false, "", ""));
  invoices.open();
  EXPECT_EQ(ListSums(invoices).net, Money::fromString("1705.05"));
  EXPECT_EQ(ListSums(invoices).vat, Money::fromString("171.88"));
  const TInvoicesBalance b = InvoicesBalance(*db, invoices, true, 1);
  EXPECT_EQ(b.invoices, Money::fromString("1876.93"));
  EXPECT_EQ(b.commission, Money::fromString("375.39"));  // 20 % of 1,876.93 = 375.386
}

// One rule for a stored line's cents, in the program (LineInCents) and in its statements
// (SqlLine…): the line's gross to the cent, accommodation's gross to the cent and board's the
// rest, each VAT to the cent, net = gross − VAT. Awkward four-decimal lines: halves whose lower
// cent is even or odd, in a part and in the whole line, negative amounts, a large one. Each line
// keeps the total it was stored with, to the cent; a line issued today is left as it is.
TEST_F(IssuedDocs, StoredLinesGoToTheCentByOneRuleInStatementsAndProgram) {
  const struct {
    const char *roomsNet, *roomsVat, *foodNet, *foodVat;
  } cases[] = {
      {"89.8850", "11.6850", "0", "0"},
      {"91.8850", "11.9450", "0", "0"},
      {"88.4956", "11.5044", "0", "0"},
      {"10.0050", "1.2050", "0", "0"},
      {"10.0050", "1.2000", "0", "0"},
      {"382.9050", "0", "0", "0.0050"},
      {"0.0050", "0.0050", "0.0050", "0.0050"},
      {"0.0149", "0.0051", "0.0150", "0.0250"},
      {"-0.0050", "0.0150", "0", "0.0250"},
      {"-10.0050", "-1.2050", "-3.0150", "-0.3850"},
      {"727.1682", "94.5318", "594.9558", "77.3442"},
      {"99999.9950", "0.0050", "12.1250", "2.9150"},
      {"100.00", "13.00", "20.00", "4.80"},
  };
  int number = 0;
  for (const auto& c : cases) {
    DbQuery q(*db,
              "INSERT INTO a_receipts (receipt_series, receipt_number, rooms_net, rooms_vat, food_net, food_vat) "
              "VALUES ('Α', :n, :rn, :rv, :fn, :fv)");
    q.setInt("n", ++number);
    q.setMoney("rn", Money::fromString(c.roomsNet));
    q.setMoney("rv", Money::fromString(c.roomsVat));
    q.setMoney("fn", Money::fromString(c.foodNet));
    q.setMoney("fv", Money::fromString(c.foodVat));
    q.execute();
  }
  DbQuery rows(*db, QStringLiteral("SELECT rooms_net, rooms_vat, food_net, food_vat, ") +
                        QLatin1String(SqlLineGrossCents) + QStringLiteral(" AS gross, ") +
                        QLatin1String(SqlLineNetCents) + QStringLiteral(" AS net, ") + QLatin1String(SqlLineVatCents) +
                        QStringLiteral(" AS vat, ") + QLatin1String(SqlLineRoomsNetCents) +
                        QStringLiteral(" AS line_rooms_net, ") + QLatin1String(SqlLineFoodNetCents) +
                        QStringLiteral(" AS line_food_net FROM a_receipts ORDER BY receipt_number"));
  rows.open();
  ASSERT_EQ(rows.recordCount(), int(std::size(cases)));
  for (rows.first(); !rows.eof(); rows.next()) {
    TVoucherLine stored;
    stored.rooms_net = rows.asMoney("rooms_net");
    stored.rooms_vat = rows.asMoney("rooms_vat");
    stored.food_net = rows.asMoney("food_net");
    stored.food_vat = rows.asMoney("food_vat");
    SCOPED_TRACE((stored.rooms_net.toString() + " " + stored.rooms_vat.toString() + " " + stored.food_net.toString() +
                  " " + stored.food_vat.toString())
                     .toStdString());
    const TVoucherLine shown = LineInCents(stored);
    EXPECT_EQ(rows.asMoney("gross"), shown.NetTotal + shown.VatTotal);
    EXPECT_EQ(rows.asMoney("net"), shown.NetTotal);
    EXPECT_EQ(rows.asMoney("vat"), shown.VatTotal);
    EXPECT_EQ(rows.asMoney("line_rooms_net"), shown.rooms_net);
    EXPECT_EQ(rows.asMoney("line_food_net"), shown.food_net);
    for (Money m : {shown.rooms_net, shown.rooms_vat, shown.food_net, shown.food_vat}) EXPECT_EQ(m, Cents(m));
    EXPECT_EQ(shown.NetTotal + shown.VatTotal,
              Cents(stored.rooms_net + stored.rooms_vat + stored.food_net + stored.food_vat));
    EXPECT_EQ(shown.rooms_vat, Cents(stored.rooms_vat));
    EXPECT_EQ(shown.food_vat, Cents(stored.food_vat));
  }

  // A line as it is issued (SetLineAmounts) is what the rule shows of it.
  const int vatRooms = VATRooms, vatFood = VATFood;
  VATRooms = 13;
  VATFood = 24;
  for (const auto& [rooms, food] :
       {std::pair{"338.3331", "147.7777"}, {"382.905", "0.005"}, {"0.0150", "10.0050"}, {"-100.0050", "20.0050"}}) {
    TVoucherLine issued;
    SetLineAmounts(issued, Money::fromString(rooms), Money::fromString(food));
    EXPECT_EQ(LineInCents(issued), issued) << rooms << " + " << food;
  }
  VATRooms = vatRooms;
  VATFood = vatFood;
}

// A receipt whose three lines were stored with four decimals, 305.40 in all (89.8850 + 11.6850,
// 91.8850 + 11.9450, 88.4956 + 11.5044), reprints, lists and exports 305,40: each line's gross to
// the cent, not its net and VAT each rounded apart (which made 305,38).
TEST_F(IssuedDocs, AFourDecimalReceiptShowsTheTotalItWasStoredWith) {
  const CommaSeparators separators;
  exec(
      "INSERT INTO a_receipts (receipt_series, receipt_number, issue_date, touroper_id, booking_number, "
      "room_number, room_type, guest_name, arrival, departure, pax, rooms_net, rooms_vat) VALUES "
      "('Α', 31, '2026-08-20', 1, 'K-31', '101', 'ΔΙΚΛΙΝΟ', 'ΠΑΠΑΣ', '2026-08-17', '2026-08-20', 2, 89.8850, "
      "11.6850), "
      "('Α', 31, '2026-08-20', 1, 'K-31', '102', 'ΔΙΚΛΙΝΟ', 'ΠΑΠΑΣ', '2026-08-17', '2026-08-20', 2, 91.8850, "
      "11.9450), "
      "('Α', 31, '2026-08-20', 1, 'K-31', '103', 'ΔΙΚΛΙΝΟ', 'ΠΑΠΑΣ', '2026-08-17', '2026-08-20', 2, 88.4956, "
      "11.5044)");
  const Money net = Money::fromString("270.28"), vat = Money::fromString("35.12"), total = Money::fromString("305.40");

  // Reprinted, as text and as a PDF.
  const QList<TVoucherDocument> reprint = ReadVoucherDocuments(*db, dkReceipt, 1, 31, 31, 2026);
  ASSERT_EQ(reprint.size(), 1);
  const QStringList text = ServicesVoucherText(reprint[0]);
  EXPECT_TRUE(text.contains("      270,28 |        35,12 |        305,40 |")) << text.join("\n").toStdString();
  EXPECT_TRUE(text.contains("     101 |        ΔΙΚΛΙΝΟ |     2 |   101,57 |     0,00 |   101,57 |"))
      << text.join("\n").toStdString();
  {
    ScopedPdfPrinter printer;
    ASSERT_TRUE(PrintVoucher(true, reprint[0], false, QString()));
    ASSERT_EQ(printer.files().size(), 1);
    const QString pdf = PdfTextSqueezed(QDir(printer.folder()).filePath(printer.files()[0]));
    for (const char* line : {"ΚΑΘΑΡΗ ΑΞΙΑ 270,28", "Φ.Π.Α. 35,12", "ΣΥΝΟΛΟ 305,40", "ΓΕΝΙΚΟ ΣΥΝΟΛΟ 305,40"})
      EXPECT_TRUE(pdf.contains(QString::fromUtf8(line))) << line << "\n" << pdf.toStdString();
  }

  // Listed: each row, the list's sums and the summary's.
  DbQuery list(*db);
  SetIssuedList(list, TIssuedKind::Receipts, Period(1, false, 0, false, "", ""));
  list.open();
  Money listed;
  for (int r = 0; r < list.recordCount(); ++r)
    listed += Money::fromVariant(list.value(r, list.fieldIndex("grand_total")));
  EXPECT_EQ(listed, total);
  EXPECT_EQ(ListSums(list).net, net);
  EXPECT_EQ(ListSums(list).vat, vat);
  const TDocumentSums summary = ReceiptSums(*db, Period(1, false, 0, false, "", ""));
  EXPECT_EQ(summary.net + summary.vat, total);

  // Exported: the workbook's row of the receipt.
  const QVector<TListedDocument> docs = GatherDocuments(list, TIssuedKind::Receipts);
  ASSERT_EQ(docs.size(), 1);
  EXPECT_EQ(docs[0].net, net);
  QTemporaryDir dir;
  TXlsWorkbook wb;
  BuildReceiptsWorkbook(wb, docs, 0);
  const QString path = SaveExportWorkbook(wb, dir.path(), "ΑΠΟΔΕΙΞΕΙΣ");
  const auto xlrd = ReadWithXlrd(path);
  ASSERT_TRUE(xlrd.error.isEmpty()) << xlrd.error.toStdString();
  EXPECT_EQ(xlrd.sheets.value(0).cells.value({1, 4}), NumberCell(305.4));
  EXPECT_EQ(xlrd.sheets.value(0).cells.value({1, 6}), NumberCell(305.4));
}

// The withdrawal's question names the amount its document shows: the lines to the cent by the
// rule of issue, never their four stored decimals added up. Two lines of 10.0050 + 1.2050 were
// stored 11.21 each and show 22,42 on the document and in the question; two of 10.0050 + 1.2000
// (11.2050 each, a half cent, to the even cent 11.20) show 22,40 in both, where the question added
// the stored decimals to 22,41.
TEST_F(IssuedDocs, WithdrawalQuestionNamesTheAmountTheDocumentShows) {
  const CommaSeparators separators;
  const struct {
    const char *roomsNet, *roomsVat, *shown;
  } cases[] = {{"10.0050", "1.2050", "22,42"}, {"10.0050", "1.2000", "22,40"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shown);
    exec("DELETE FROM a_receipts");
    for (const char* room : {"101", "102"}) {
      DbQuery q(*db,
                "INSERT INTO a_receipts (receipt_series, receipt_number, issue_date, touroper_id, booking_number, "
                "room_number, guest_name, arrival, departure, rooms_net, rooms_vat) VALUES ('Α', 40, '2026-08-20', "
                "1, 'K-40', :room, 'ΠΑΠΑΣ', '2026-08-17', '2026-08-20', :rn, :rv)");
      q.setText("room", room);
      q.setMoney("rn", Money::fromString(c.roomsNet));
      q.setMoney("rv", Money::fromString(c.roomsVat));
      q.execute();
    }
    setCounter("APYNumber1", 41);
    const QString question = WithdrawalQuestion(TIssuedKind::Receipts, FindLastDocument(*db, TIssuedKind::Receipts, 1));
    EXPECT_TRUE(question.split(u'\n').contains(QStringLiteral("Ποσό: ") + c.shown)) << question.toStdString();
    const QStringList text = ServicesVoucherText(ReadVoucherDocuments(*db, dkReceipt, 1, 40, 40, 2026).value(0));
    EXPECT_TRUE(text.value(text.size() - 3).endsWith(QStringLiteral(" %1 |").arg(c.shown)))  // ΓΕΝΙΚΟ ΣΥΝΟΛΟ
        << text.join("\n").toStdString();
  }
}

// The invoices' presentations: all by period, sent (by sent day, or of an operator's year), and
// unsent only of operators paid by bank transfer, in operator order.
TEST_F(IssuedDocs, InvoicesPresentationsChooseByMarksAndTransferOperators) {
  line("a_invoices", "Α", 10, "2026-05-02", 1, "K-1", "101", "2026-05-02", "100", "2026-05-20");
  line("a_invoices", "Α", 11, "2026-05-15", 2, "K-2", "101", "2026-05-15", "100");
  line("a_invoices", "Α", 12, "2026-05-20", 1, "K-3", "102", "2026-05-20", "100");
  line("a_invoices", "Α", 13, "2026-06-01", 1, "K-4", "102", "2026-06-01", "100", "2026-06-03");
  line("a_invoices", "Α", 5, "2025-07-01", 1, "K-5", "102", "2025-07-01", "100");
  auto f = [](int mode, bool op, bool bySent, const char* sent, int year) {
    TIssuedFilter x;
    x.presentation = mode;
    x.byOperator = op;
    x.touroperId = 1;
    x.byDates = true;
    x.from = QDate(2026, 5, 1);
    x.to = QDate(2026, 5, 31);
    x.bySentDate = bySent;
    x.sentDate = QDate::fromString(sent, Qt::ISODate);
    x.year = year;
    return x;
  };
  const struct {
    const char* what;
    TIssuedFilter filter;
    QList<int> numbers;
  } cases[] = {
      {"all, May", f(ipAll, false, false, "", 2026), {12, 11, 10}},
      {"all, ALPHA in May", f(ipAll, true, false, "", 2026), {12, 10}},
      {"sent, any", f(ipSent, false, false, "", 2026), {13, 10}},
      {"sent on 20 May", f(ipSent, false, true, "2026-05-20", 2026), {10}},
      {"sent, ALPHA of 2026", f(ipSent, true, false, "", 2026), {13, 10}},
      {"unsent of 2026: BETA pays otherwise", f(ipUnsent, false, false, "", 2026), {12}},
      {"unsent of ALPHA in 2025", f(ipUnsent, true, false, "", 2025), {5}},
  };
  for (const auto& c : cases) EXPECT_EQ(listed(TIssuedKind::Invoices, c.filter), c.numbers) << c.what;
}

// The withdrawal removes every line of the hotel's last document and steps its counter back in
// one go; a departure document frees its group's bookings, an extra service's does not.
TEST_F(IssuedDocs, WithdrawalRemovesTheLastDocumentWholeAndStepsTheCounterBack) {
  receipts();
  line("a_receipts", "Α", 4, "2026-03-12", 1, "K-3", "AC-SAFE", "2026-03-10", "15");
  exec(
      "INSERT INTO bookings (booking_number, departure, room_number, invoiced) VALUES "
      "('K-3', '2026-03-10', '101', 1), ('K-3', '2026-03-10', '103', 1), ('K-4', '2026-03-10', '102', 1)");
  setCounter("APYNumber1", 5);

  TWithdrawal w = WithdrawLastDocument(*db, TIssuedKind::Receipts, 1);
  ASSERT_TRUE(w.done) << w.refusal.toStdString();
  EXPECT_EQ(w.number, 4);
  EXPECT_EQ(counter("APYNumber1"), 4);
  EXPECT_EQ(APYNumber1, 4);
  EXPECT_EQ(rows("SELECT invoiced FROM bookings ORDER BY booking_id"), QStringList({"1", "1", "1"}))
      << "the A/C and safe receipt leaves the stay invoiced";

  w = WithdrawLastDocument(*db, TIssuedKind::Receipts, 1);
  ASSERT_TRUE(w.done) << w.refusal.toStdString();
  EXPECT_EQ(w.number, 3);
  EXPECT_EQ(rows("SELECT receipt_number FROM a_receipts ORDER BY receipt_number"), QStringList({"1", "2"}));
  EXPECT_EQ(rows("SELECT invoiced FROM bookings ORDER BY booking_id"), QStringList({"0", "0", "1"}));
  EXPECT_EQ(counter("APYNumber1"), 3);
  EXPECT_EQ(rows("SELECT receipt_number FROM b_receipts"), QStringList({"7"})) << "hotel 2 untouched";
}

// A document that is not the counter's last issued number is refused and nothing changes: a
// counter moved by hand, another series in use, or no document at all.
TEST_F(IssuedDocs, WithdrawalRefusesWhatIsNotTheCountersLastNumber) {
  receipts();
  const QStringList before = rows("SELECT * FROM a_receipts ORDER BY receipt_id");
  const struct {
    const char* what;
    const char* letter;
    int next;
  } cases[] = {{"counter past the last document", "Α", 9},
               {"counter behind it", "Α", 3},
               {"a new series without documents", "Γ", 4}};
  for (const auto& c : cases) {
    exec(QString("UPDATE params SET value_str = '%1' WHERE key_name = 'APYLetter1'").arg(c.letter));
    setCounter("APYNumber1", c.next);
    const TWithdrawal w = WithdrawLastDocument(*db, TIssuedKind::Receipts, 1);
    EXPECT_FALSE(w.done) << c.what;
    EXPECT_FALSE(w.refusal.isEmpty()) << c.what;
    EXPECT_EQ(counter("APYNumber1"), c.next) << c.what;
    EXPECT_EQ(rows("SELECT * FROM a_receipts ORDER BY receipt_id"), before) << c.what;
  }
}

// The stay-tax withdrawal goes with its counter in one transaction, and leaves the receipt it
// names in place.
TEST_F(IssuedDocs, StayTaxWithdrawalTakesItsCounterAlong) {
  receipts();
  exec(
      "INSERT INTO b_overnight_tax (overnight_series, overnight_number, voucher_name, voucher_series, voucher_number, "
      "issue_date, num_of_rooms, arrival, departure, tax_per_night) VALUES "
      "('Β', 1, 'ΑΠΥ', 'Β', 6, '2026-03-01', 1, '2026-02-27', '2026-03-01', 0.5), "
      "('Β', 2, 'ΑΠΥ', 'Β', 7, '2026-03-11', 2, '2026-03-08', '2026-03-11', 1.5)");
  setCounter(SeriesNumberKey(dkOvernightTax, 2), 3);
  exec("UPDATE b_overnight_tax SET guest_name = 'ΜΑΡΚΟΥ'");
  const TLastDocument last = FindLastDocument(*db, TIssuedKind::OvernightTax, 2);
  EXPECT_EQ(WithdrawalQuestion(TIssuedKind::OvernightTax, last),
            "Θέλετε να διαγράψετε το τελευταίο παραστατικό;\n\nΑπόδειξη φόρου διαμονής Β2 της 11/03/2026\n"
            "Πελάτης: ΜΑΡΚΟΥ\nΠοσό: " +
                FormatFloat("#,##0.00", Money::fromString("9")));
  const TWithdrawal w = WithdrawLastDocument(*db, TIssuedKind::OvernightTax, 2, last);
  ASSERT_TRUE(w.done) << w.refusal.toStdString();
  EXPECT_EQ(w.number, 2);
  EXPECT_EQ(counter(SeriesNumberKey(dkOvernightTax, 2)), 2);
  EXPECT_EQ(TDNumber2, 2);
  EXPECT_EQ(rows("SELECT overnight_number FROM b_overnight_tax"), QStringList({"1"}));
  EXPECT_EQ(rows("SELECT receipt_number FROM b_receipts"), QStringList({"7"}));
}

// The question names the document, its customer and amount; the stay-tax receipt that names
// the document goes with it only when it is the last of its own series, and otherwise the
// question and the closing message say which receipt stays and why.
TEST_F(IssuedDocs, WithdrawalTakesTheStayTaxReceiptAlongOnlyWhenItIsTheLastOfItsSeries) {
  const struct {
    const char* what;
    const char* stayTax;  // a_overnight_tax rows: (series, number, voucher name, voucher number)
    const char* taxLetter;
    int taxNext;
    bool goes;
    QString said;  // in the question and in the message after
    QStringList taxLeft;
  } cases[] = {
      {"the last of its series",
       "('Α', 1, 'ΑΠΥ', 2), ('Α', 2, 'ΑΠΥ', 3)",
       "Α",
       3,
       true,
       "η απόδειξη φόρου διαμονής Α2",
       {"Α1"}},
      {"a later one issued",
       "('Α', 2, 'ΑΠΥ', 3), ('Α', 3, 'ΤΠΥ', 9)",
       "Α",
       4,
       false,
       "Α2 (" + FormatFloat("#,##0.00", Money::fromString("45")) +
           ") του παραστατικού μένει: μετά από αυτήν εκδόθηκε η Α3",
       {"Α2", "Α3"}},
      {"its counter moved on by hand",
       "('Α', 2, 'ΑΠΥ', 3)",
       "Α",
       5,
       false,
       "μένει: ο μετρητής της σειράς της δείχνει επόμενο αριθμό 5",
       {"Α2"}},
      {"stay-tax receipts issued in another series now",
       "('Α', 2, 'ΑΠΥ', 3)",
       "Γ",
       3,
       false,
       "μένει: οι αποδείξεις φόρου διαμονής εκδίδονται τώρα στη σειρά \"Γ\"",
       {"Α2"}},
      {"only an invoice's of that number",
       "('Α', 2, 'ΤΠΥ', 3)",
       "Α",
       3,
       false,
       "Διέγραψε και το περιβαλλοντικό τέλος αν χρειάζεται!",
       {"Α2"}},
  };
  for (const auto& c : cases) {
    exec(QString("DELETE FROM a_receipts; DELETE FROM b_receipts; DELETE FROM a_overnight_tax;"
                 "UPDATE params SET value_str = '%1' WHERE key_name = 'TDLetter1'")
             .arg(c.taxLetter));
    receipts();
    exec(QString("INSERT INTO a_overnight_tax (overnight_series, overnight_number, voucher_name, voucher_number) "
                 "VALUES %1; UPDATE a_overnight_tax SET voucher_series = 'Α', issue_date = '2026-03-10', "
                 "num_of_rooms = 2, arrival = '2026-03-07', departure = '2026-03-10', tax_per_night = 7.5")
             .arg(c.stayTax));
    setCounter("APYNumber1", 4);
    setCounter("TDNumber1", c.taxNext);

    const TLastDocument last = FindLastDocument(*db, TIssuedKind::Receipts, 1);
    ASSERT_TRUE(last.refusal.isEmpty()) << c.what << ": " << last.refusal.toStdString();
    const QString question = WithdrawalQuestion(TIssuedKind::Receipts, last);
    EXPECT_TRUE(
        question.startsWith("Θέλετε να διαγράψετε το τελευταίο παραστατικό;\n\nΑΠΥ Α3 της 10/03/2026\n"
                            "Πελάτης: ALPHA (ΠΑΠΑΣ)\nΠοσό: " +
                            FormatFloat("#,##0.00", Money::fromString("594"))))
        << c.what << ": " << question.toStdString();
    if (!c.goes && c.said.contains("μένει")) EXPECT_TRUE(question.contains(c.said)) << c.what;
    if (c.goes) EXPECT_TRUE(question.contains("Μαζί του διαγράφεται και " + c.said)) << c.what;

    const TWithdrawal w = WithdrawLastDocument(*db, TIssuedKind::Receipts, 1, last);
    ASSERT_TRUE(w.done) << c.what << ": " << w.refusal.toStdString();
    EXPECT_EQ(rows("SELECT DISTINCT receipt_number FROM a_receipts ORDER BY 1"), QStringList({"1", "2"})) << c.what;
    EXPECT_EQ(counter("APYNumber1"), 3) << c.what;
    EXPECT_EQ(rows("SELECT CONCAT( overnight_series, overnight_number ) FROM a_overnight_tax ORDER BY 1"), c.taxLeft)
        << c.what;
    EXPECT_EQ(counter("TDNumber1"), c.goes ? c.taxNext - 1 : c.taxNext) << c.what;
    EXPECT_EQ(TDNumber1, c.goes ? c.taxNext - 1 : c.taxNext) << c.what;
    const QString done = WithdrawalDoneText(TIssuedKind::Receipts, w);
    if (c.goes) EXPECT_EQ(done, "Διαγράφηκαν το ΑΠΥ Α3 και η απόδειξη φόρου διαμονής Α2.") << c.what;
    else EXPECT_TRUE(done.contains(c.said)) << c.what << ": " << done.toStdString();
  }
}

// Withdrawing a receipt or invoice frees the stays on its lines for a new document, rooms
// renamed or removed since included; the line of an extra service, whose "room" is the service,
// frees none.
TEST_F(IssuedDocs, WithdrawalFreesEveryStayOfItsLinesButNotAnExtraService) {
  const struct {
    const char* table;
    TIssuedKind kind;
    const char* room;
    bool freed;
  } cases[] = {
      {"a_invoices", TIssuedKind::Invoices, "ΠΑΛΙΟ 7", true},  // no longer in rooms
      {"a_receipts", TIssuedKind::Receipts, "ΠΑΛΙΟ 7", true},  {"a_invoices", TIssuedKind::Invoices, "101", true},
      {"a_receipts", TIssuedKind::Receipts, "UPGR HB", false}, {"a_receipts", TIssuedKind::Receipts, "UPGRADE", false},
  };
  for (const auto& c : cases) {
    const QString what = QString(c.table) + " " + c.room;
    exec("DELETE FROM a_receipts; DELETE FROM a_invoices; DELETE FROM bookings");
    exec(
        "INSERT INTO bookings (booking_number, departure, room_number, invoiced) VALUES "
        "('K-5', '2026-03-10', '101', 1), ('K-5', '2026-03-10', '102', 1), ('K-6', '2026-03-10', '101', 1)");
    line(c.table, "Α", 5, "2026-03-10", 1, "K-5", c.room, "2026-03-10", "100");
    setCounter(SeriesNumberKey(DocumentKindOf(c.kind), 1), 6);
    const TWithdrawal w = WithdrawLastDocument(*db, c.kind, 1);
    ASSERT_TRUE(w.done) << what.toStdString() << ": " << w.refusal.toStdString();
    EXPECT_EQ(rows("SELECT CONCAT( booking_number, ':', invoiced ) FROM bookings ORDER BY booking_id"),
              c.freed ? QStringList({"K-5:0", "K-5:0", "K-6:1"}) : QStringList({"K-5:1", "K-5:1", "K-6:1"}))
        << what.toStdString();
  }
}

// What the question named is what goes: when another document became the last meanwhile,
// nothing is withdrawn and the user is told which one is last now.
TEST_F(IssuedDocs, WithdrawalRefusesWhenTheLastDocumentIsNoLongerTheOneNamed) {
  receipts();
  setCounter("APYNumber1", 4);
  const TLastDocument asked = FindLastDocument(*db, TIssuedKind::Receipts, 1);
  ASSERT_EQ(asked.number, 3);
  line("a_receipts", "Α", 4, "2026-03-12", 2, "K-4", "102", "2026-03-12", "80");
  setCounter("APYNumber1", 5);
  const TWithdrawal w = WithdrawLastDocument(*db, TIssuedKind::Receipts, 1, asked);
  EXPECT_FALSE(w.done);
  EXPECT_EQ(w.refusal, "Το τελευταίο παραστατικό άλλαξε στο μεταξύ (τώρα είναι το ΑΠΥ Α4). Δεν διαγράφηκε τίποτα.");
  EXPECT_EQ(rows("SELECT DISTINCT receipt_number FROM a_receipts ORDER BY 1"), QStringList({"1", "2", "3", "4"}));
  EXPECT_EQ(counter("APYNumber1"), 5);
}

// Two desks withdraw the last document they were both shown, round after round, and desk A's
// every COMMIT reaches the server but its reply is lost on the way back. Each round exactly one
// desk withdraws it and says so (desk A too, once it has found out that its COMMIT went
// through); the other is told the last document changed. Never a second document.
TEST_F(IssuedDocs, TwoDesksWithdrawingTheDocumentTheyWereShownNeverTakeASecondOneAlsoWhenRepliesAreLost) {
  constexpr int Rounds = 15;
  const int top = Rounds + 2;
  for (int n = 1; n <= top; ++n) line("a_receipts", "Α", n, "2026-03-10", 1, "K-1", "101", "2026-03-10", "10");
  setCounter("APYNumber1", top + 1);
  TestProxy proxy(settings().port, 300);
  auto desk = [&](bool loseReply) {
    return [&, loseReply](DbConnection& c, int round) {
      TLastDocument asked;
      asked.series = "Α";
      asked.number = top - round;
      asked.issued = QDate(2026, 3, 10);
      if (loseReply) proxy.dropReplyTo("COMMIT");
      const TWithdrawal w = WithdrawLastDocument(c, TIssuedKind::Receipts, 1, asked);
      return w.done ? QString() : w.refusal;
    };
  };
  const TRaceResult r = Race(proxy.through(settings()), settings(), Rounds, desk(true), desk(false));
  ASSERT_EQ(r.first.size(), Rounds);
  ASSERT_EQ(r.second.size(), Rounds);
  const QRegularExpression changed("^Το τελευταίο παραστατικό άλλαξε στο μεταξύ \\(τώρα είναι το ΑΠΥ Α\\d+\\)\\.");
  for (int round = 0; round < Rounds; ++round) {
    const QString& a = r.first[round];
    const QString& b = r.second[round];
    EXPECT_TRUE(a.isEmpty() != b.isEmpty()) << "round " << round << ": " << a.toStdString() << " / " << b.toStdString();
    EXPECT_TRUE(a.isEmpty() || changed.match(a).hasMatch()) << "round " << round << ": " << a.toStdString();
    EXPECT_TRUE(b.isEmpty() || changed.match(b).hasMatch()) << "round " << round << ": " << b.toStdString();
  }
  EXPECT_EQ(proxy.faults(), Rounds) << "every reply of desk A's COMMIT was lost";
  EXPECT_EQ(rows("SELECT COUNT(*) FROM a_receipts"), QStringList({QString::number(top - Rounds)}));
  EXPECT_EQ(counter("APYNumber1"), top - Rounds + 1);
}

// The COMMIT of a withdrawal reaches the server, its reply is lost and the server cannot be
// reached for a moment: the withdrawal waits for it, finds its commit there and says it is done,
// never "not done" (which would have the user withdraw a second document).
TEST_F(IssuedDocs, AWithdrawalWhoseReplyIsLostWhileTheServerIsAwaySaysWhatHappenedOnceItIsBack) {
  receipts();
  setCounter("APYNumber1", 4);
  TestProxy proxy(settings().port, 120);
  DbConnection desk("desk");
  desk.open(proxy.through(settings()));
  const TLastDocument asked = FindLastDocument(desk, TIssuedKind::Receipts, 1);
  proxy.refuse();
  proxy.dropReplyTo("COMMIT");
  std::thread back([&] {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (proxy.faults() == 0 && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
    proxy.accept();
  });
  std::optional<TWithdrawal> w;
  QString error;
  try {
    w = WithdrawLastDocument(desk, TIssuedKind::Receipts, 1, asked);
  } catch (const DbError& e) {
    error = e.text();
  }
  back.join();
  EXPECT_EQ(proxy.faults(), 1);
  ASSERT_TRUE(w) << error.toStdString();
  EXPECT_TRUE(w->done) << w->refusal.toStdString();
  EXPECT_EQ(w->number, 3);
  EXPECT_EQ(rows("SELECT DISTINCT receipt_number FROM a_receipts ORDER BY 1"), QStringList({"1", "2"}));
  EXPECT_EQ(counter("APYNumber1"), 3);
}

// Two desks: while desk B holds the counter in its issuing transaction, desk A's withdrawal
// waits and fails as a whole (nothing deleted, counter as it was); once B has stored its new
// receipt, the withdrawal takes B's, the real last one, not the one A saw on its list.
TEST_F(IssuedDocs, WithdrawalAgainstASecondDeskIssuingMeanwhile) {
  receipts();
  setCounter("APYNumber1", 4);
  DbConnection deskB("deskB");
  deskB.open(settings());
  exec("SET SESSION innodb_lock_wait_timeout = 1");
  deskB.startTransaction();
  const int taken = TakeNextNumber(deskB, "APYNumber1");
  EXPECT_EQ(taken, 4);
  EXPECT_THROW(WithdrawLastDocument(*db, TIssuedKind::Receipts, 1), DbError);
  EXPECT_EQ(rows("SELECT COUNT(*) FROM a_receipts"), QStringList({"4"}));
  {
    DbQuery ins(deskB,
                "INSERT INTO a_receipts (receipt_series, receipt_number, issue_date, touroper_id, room_number) "
                "VALUES ('Α', 4, '2026-03-12', 2, '102')");
    ins.execute();
  }
  deskB.commit();
  const TWithdrawal w = WithdrawLastDocument(*db, TIssuedKind::Receipts, 1);
  ASSERT_TRUE(w.done) << w.refusal.toStdString();
  EXPECT_EQ(w.number, 4);
  EXPECT_EQ(rows("SELECT DISTINCT receipt_number FROM a_receipts ORDER BY 1"), QStringList({"1", "2", "3"}));
  EXPECT_EQ(counter("APYNumber1"), 4);
}

// Sent marks: the all presentation marks every invoice of the operator in the period with the
// to date (marked ones too); the unsent one marks today's year with today; the sent one clears
// the marks of its day; marking the sent and clearing the unsent presentation do nothing.
TEST_F(IssuedDocs, SentMarksFollowThePresentation) {
  const QDate today = Today();
  const QString thisYear = QString::number(today.year());
  line("a_invoices", "Α", 1, "2025-05-02", 1, "K-1", "101", "2025-05-02", "100", "2025-05-10");
  line("a_invoices", "Α", 2, "2025-05-20", 1, "K-2", "101", "2025-05-20", "100");
  line("a_invoices", "Α", 3, "2025-05-21", 2, "K-3", "101", "2025-05-21", "100");
  line("a_invoices", "Α", 4, "2025-06-02", 1, "K-4", "101", "2025-06-02", "100");
  line("a_invoices", "Α", 5, thisYear + "-01-02", 1, "K-5", "101", thisYear + "-01-02", "100");
  TIssuedFilter f;
  f.touroperId = 1;
  f.from = QDate(2025, 5, 1);
  f.to = QDate(2025, 5, 31);
  f.presentation = ipAll;
  EXPECT_EQ(MarkInvoicesSent(*db, f, true, today), 2);
  EXPECT_EQ(rows("SELECT invoice_number, sent_date FROM a_invoices WHERE invoice_number < 5 ORDER BY 1"),
            QStringList({"1|2025-05-31", "2|2025-05-31", "3|1899-12-30", "4|1899-12-30"}));

  f.presentation = ipSent;
  EXPECT_EQ(MarkInvoicesSent(*db, f, true, today), std::nullopt);
  f.sentDate = QDate(2025, 5, 31);
  EXPECT_EQ(MarkInvoicesSent(*db, f, false, today), 2);
  EXPECT_EQ(rows("SELECT COUNT(*) FROM a_invoices WHERE sent_date <> '1899-12-30'"), QStringList({"0"}));

  f.presentation = ipUnsent;
  EXPECT_EQ(MarkInvoicesSent(*db, f, false, today), std::nullopt);
  EXPECT_EQ(MarkInvoicesSent(*db, f, true, today), 1);
  EXPECT_EQ(rows("SELECT invoice_number FROM a_invoices WHERE sent_date = CURDATE()"), QStringList({"5"}));
}

// The mail link carries subject and body whole, whatever characters they hold.
TEST_F(IssuedDocs, MailLinkIsPercentEncoded) {
  const QString subject = "ΑΚΡΟΓΙΑΛΙ & ΣΙΑ INVOICES 01/05/2026 - 31/05/2026?x=1#";
  const QString link = OperatorMailLink("desk@alpha.example", subject, "Ακρογιάλι");
  EXPECT_TRUE(link.startsWith("mailto:desk@alpha.example?subject=")) << link.toStdString();
  for (QChar c : QString(" #ΑΚ\r\n")) EXPECT_FALSE(link.contains(c)) << link.toStdString();
  const QUrlQuery query(link.section('?', 1));
  EXPECT_EQ(query.queryItemValue("subject", QUrl::FullyDecoded), subject);
  EXPECT_EQ(query.queryItemValue("body", QUrl::FullyDecoded),
            "Please confirm on receipt\r\n\nKind regards\r\nΑκρογιάλι");
}

// The balance: invoices of the list against the year's payments, less the operator's commission.
TEST_F(IssuedDocs, BalanceOfAnOperatorTakesItsCommission) {
  // 889.0909 + 88.9091 VAT + 20 board + 2 VAT: 1,000.00.
  line("a_invoices", "Α", 1, "2026-05-02", 1, "K-1", "101", "2026-05-02", "889.0909");
  exec(
      "INSERT INTO payments (saizon, touroper_id, ammount, payment_date) VALUES "
      "(2026, 1, 200, '2026-06-01'), (2026, 1, 100, '2026-07-01'), (2025, 1, 999, '2025-07-01'), "
      "(2026, 2, 50, '2026-07-01')");
  DbQuery list(*db);
  TIssuedFilter f;
  f.byDates = false;
  SetIssuedList(list, TIssuedKind::Invoices, f);
  list.open();
  const TInvoicesBalance b = InvoicesBalance(*db, list, true, 1);
  EXPECT_EQ(b.invoices, Money::fromInt(1000));
  EXPECT_EQ(b.payments, Money::fromInt(300));
  EXPECT_EQ(b.commission, Money::fromInt(200));
  EXPECT_EQ(b.rest(), Money::fromInt(500));
  const QStringList text = InvoicesBalanceText(b).split('\n');
  ASSERT_EQ(text.size(), 5);
  EXPECT_TRUE(text[0].startsWith("Τιμολογια")) << text[0].toStdString();
  EXPECT_TRUE(text[2].startsWith("Προμήθεια")) << text[2].toStdString();
  EXPECT_TRUE(text[4].endsWith("500,00") || text[4].endsWith("500.00")) << text[4].toStdString();
  for (const QString& l : text) {
    if (!l.isEmpty()) {
      EXPECT_EQ(l.size(), text[0].size()) << "amounts line up";
    }
  }
  const TInvoicesBalance all = InvoicesBalance(*db, list, false, 0);
  EXPECT_EQ(all.payments, Money::fromInt(350));
  EXPECT_TRUE(all.commission.isZero());
}

// A reprint's number: a whole number above 0, read as a number box reads it, else refused.
TEST_F(IssuedDocs, ReprintNumbersAreWholeNumbersAboveZero) {
  const struct {
    const char* text;
    std::optional<int> number;
  } inputs[] = {{"120", 120},           {" 7 ", 7},         {"0", std::nullopt}, {"-3", std::nullopt},
                {"12α", std::nullopt},  {"", std::nullopt}, {"1.234", 1234},     {"1,5", std::nullopt},
                {"0.120", std::nullopt}};
  for (const auto& i : inputs) EXPECT_EQ(ParseDocumentNumber(i.text), i.number) << i.text;
}

// Stay tax: 2 rooms, 3 nights at 1.50 is 9.00 in the list, the total and the export; the export
// of an empty list still has its totals row.
TEST_F(IssuedDocs, StayTaxListTotalAndExport) {
  exec(
      "INSERT INTO a_overnight_tax (overnight_series, overnight_number, voucher_name, voucher_series, voucher_number, "
      "issue_date, num_of_rooms, guest_name, arrival, departure, tax_per_night) VALUES "
      "('Α', 8, 'ΑΠΥ', 'Α', 3, '2026-03-10', 2, 'ΠΑΠΑΣ', '2026-03-07', '2026-03-10', 1.5)");
  DbQuery list(*db);
  TIssuedFilter f = Period(1, false, 0, true, "2026-03-01", "2026-03-31");
  SetIssuedList(list, TIssuedKind::OvernightTax, f);
  list.open();
  ASSERT_EQ(list.recordCount(), 1);
  EXPECT_EQ(list.asMoney("total_tax"), Money::fromInt(9));
  EXPECT_EQ(list.asText("full_voucher_number"), "Α3");
  EXPECT_EQ(OvernightTaxSum(*db, f), Money::fromInt(9));

  QTemporaryDir dir;
  TXlsWorkbook wb;
  BuildOvernightWorkbook(wb, list);
  const QString path =
      SaveExportWorkbook(wb, dir.path(), MonthsExportName("ΤΕΛΟΣ ΔΙΑΜΟΝΗΣ ", {}, "ΜΑΡΤΙΟΣ", "ΜΑΡΤΙΟΣ"));
  EXPECT_TRUE(path.endsWith("ΤΕΛΟΣ ΔΙΑΜΟΝΗΣ  ΜΑΡΤΙΟΣ.xls")) << path.toStdString();
  const auto xlrd = ReadWithXlrd(path, false);
  ASSERT_TRUE(xlrd.error.isEmpty()) << xlrd.error.toStdString();
  ASSERT_EQ(xlrd.sheets.size(), 1);
  EXPECT_EQ(xlrd.sheets[0].name, "ΦΟΡΟΣ ΔΙΑΜΟΝΗΣ");
  const TCellMap& c = xlrd.sheets[0].cells;
  EXPECT_EQ(c.value({0, 0}), "t:ΠΑΡΑΣ/ΚΟ");
  EXPECT_EQ(c.value({1, 1}), "d:2026-03-10");
  EXPECT_EQ(c.value({1, 3}), NumberCell(3));
  EXPECT_EQ(c.value({1, 5}), NumberCell(9));
  EXPECT_EQ(c.value({1, 6}), "t:ΑΠΥ 3");
  EXPECT_EQ(c.value({3, 5}), NumberCell(9));
  const auto formulas = ReadFormulasWithXlrd(path);
  EXPECT_EQ(formulas.value("0:3,3"), "SUM(D2:D2)");

  list.close();
  SetIssuedList(list, TIssuedKind::OvernightTax, Period(1, false, 0, true, "2027-01-01", "2027-01-31"));
  list.open();
  TXlsWorkbook empty;
  BuildOvernightWorkbook(empty, list);
  const QString emptyPath = SaveExportWorkbook(empty, dir.path(), "empty");
  EXPECT_EQ(ReadWithXlrd(emptyPath, false).sheets.value(0).cells.value({2, 5}), NumberCell(0));
}

// The receipts workbook: one row per receipt (three lines summed), totals as sums, the
// commission lines under an operator with a commission; FreeXL and xlrd read the same.
TEST_F(IssuedDocs, ReceiptsWorkbookSumsEachReceiptAndTheCommission) {
  for (const char* room : {"101", "102", "103"})
    line("a_receipts", "Α", 9, "2026-03-10", 1, "K-9", room, "2026-03-10", "100");
  line("a_receipts", "Α", 8, "2026-03-09", 1, "K-8", "101", "2026-03-09", "50");
  DbQuery list(*db);
  SetIssuedList(list, TIssuedKind::Receipts, Period(1, true, 1, false, "", ""));
  list.open();
  const QVector<TListedDocument> docs = GatherDocuments(list, TIssuedKind::Receipts);
  ASSERT_EQ(docs.size(), 2);
  QTemporaryDir dir;
  TXlsWorkbook wb;
  BuildReceiptsWorkbook(wb, docs, 20);
  const QString path = SaveExportWorkbook(wb, dir.path(), MonthsExportName("ΑΠΟΔΕΙΞΕΙΣ ", "ALPHA", "", ""));
  EXPECT_TRUE(path.endsWith("ΑΠΟΔΕΙΞΕΙΣ ALPHA  .xls")) << path.toStdString();

  TSheetReading expected{"ΑΠΟΔΕΙΞΕΙΣ", {}};
  const char* headers[] = {"ΑΠΟΔΕΙΞΗ", "ΗΜΕΡΟΜΗΝΙΑ", "ΠΡΑΚΤΟΡΑΣ", "ΟΝΟΜΑ ΠΕΛ", "ΔΙΑΜΟΝΗ", "ΔΙΑΤΡΟΦΗ", "ΣΥΝΟΛΟ"};
  for (int c = 0; c < 7; ++c) expected.cells[{0, c}] = QString("t:") + headers[c];
  auto row = [&](int r, int number, const char* date, double rooms, double food) {
    expected.cells[{r, 0}] = NumberCell(number);
    expected.cells[{r, 1}] = QString("d:") + date;
    expected.cells[{r, 2}] = "t:ALPHA";
    expected.cells[{r, 3}] = "t:ΠΑΠΑΣ";
    expected.cells[{r, 4}] = NumberCell(rooms);
    expected.cells[{r, 5}] = NumberCell(food);
    expected.cells[{r, 6}] = NumberCell(rooms + food);
  };
  row(1, 9, "2026-03-10", 330, 66);
  row(2, 8, "2026-03-09", 55, 22);
  expected.cells[{4, 4}] = NumberCell(385);
  expected.cells[{4, 5}] = NumberCell(88);
  expected.cells[{4, 6}] = NumberCell(473);
  expected.cells[{6, 4}] = "t:Προμήθεια %";
  expected.cells[{6, 6}] = NumberCell(20);
  expected.cells[{7, 6}] = NumberCell(94.6);
  QString error;
  const auto freexl = ReadWithFreeXl(path, &error);
  ASSERT_TRUE(error.isEmpty()) << error.toStdString();
  const auto xlrd = ReadWithXlrd(path);
  ASSERT_TRUE(xlrd.error.isEmpty()) << xlrd.error.toStdString();
  EXPECT_EQ(xlrd.sheets.value(0).name, expected.name);
  EXPECT_EQ(freexl.value(0).name, expected.name);
  EXPECT_EQ(xlrd.sheets.value(0).cells, expected.cells);
  TCellMap withoutFormulas = expected.cells;
  for (QPair<int, int> f : {qMakePair(4, 4), qMakePair(4, 5), qMakePair(4, 6), qMakePair(7, 6)})
    withoutFormulas.remove(f);
  EXPECT_EQ(freexl.value(0).cells, withoutFormulas);
  const QJsonObject formats = xlrd.raw[0].toObject()["formats"].toObject();
  EXPECT_TRUE(formats["0,3"].toObject()["bold"].toBool());
  EXPECT_EQ(formats["0,3"].toObject()["fill"].toString(), "FFFF00");
  EXPECT_EQ(formats["1,1"].toObject()["fontname"].toString(), "Calibri");
  EXPECT_DOUBLE_EQ(xlrd.raw[0].toObject()["widths"].toObject()["3"].toDouble(), 30);
  const auto formulas = ReadFormulasWithXlrd(path);
  EXPECT_EQ(formulas.value("0:4,6"), "SUM(G2:G3)");
  EXPECT_EQ(formulas.value("0:7,6"), "G5*20.0/100.0");
}

// The balance workbook: the invoices (an invoice of three lines is one row: 330, 66, 396), the
// sent day of a transfer operator, and the payments sheet whose formulas reach the invoices.
TEST_F(IssuedDocs, BalanceWorkbookReachesTheInvoicesSheetFromThePayments) {
  for (const char* room : {"101", "102", "103"})
    line("a_invoices", "Α", 21, "2026-05-20", 1, "K-21", room, "2026-05-20", "100", "2026-05-25");
  line("a_invoices", "Α", 20, "2026-05-02", 1, "K-20", "101", "2026-05-02", "1000");
  exec(
      "INSERT INTO payments (saizon, touroper_id, ammount, payment_date) VALUES "
      "(2026, 1, 200, '2026-06-01'), (2026, 1, 100, '2026-07-01')");
  DbQuery list(*db);
  SetIssuedList(list, TIssuedKind::Invoices, Period(1, true, 1, false, "", ""));
  list.open();
  const QVector<TListedDocument> docs = GatherDocuments(list, TIssuedKind::Invoices);
  ASSERT_EQ(docs.size(), 2);
  TInvoicesExport how;
  how.balance = true;
  const TOperatorTerms terms = ReadOperatorTerms(*db, 1);
  how.withSentColumn = terms.invoicesSend;
  how.commission = terms.commission;
  how.payments = ReadPayments(*db, 1, docs.front().issue_date.year());
  TXlsWorkbook wb;
  BuildInvoicesWorkbook(wb, docs, how);
  QTemporaryDir dir;
  const QString path = SaveExportWorkbook(wb, dir.path(), DatesExportName("ΙΣΟΖΥΓΙΟ ", "ALPHA", docs));
  EXPECT_TRUE(path.endsWith("ΙΣΟΖΥΓΙΟ ALPHA  02-05-26 - 20-05-26.xls")) << path.toStdString();

  const auto xlrd = ReadWithXlrd(path, false);
  ASSERT_TRUE(xlrd.error.isEmpty()) << xlrd.error.toStdString();
  ASSERT_EQ(xlrd.sheets.size(), 2);
  EXPECT_EQ(xlrd.sheets[0].name, "INVOICES");
  EXPECT_EQ(xlrd.sheets[1].name, "PAYMENTS");
  const TCellMap& inv = xlrd.sheets[0].cells;
  EXPECT_EQ(inv.value({0, 8}), "t:ΑΠΟΣΤΟΛΗ");
  EXPECT_EQ(inv.value({1, 0}), NumberCell(21));
  EXPECT_EQ(inv.value({1, 5}), NumberCell(330));
  EXPECT_EQ(inv.value({1, 6}), NumberCell(66));
  EXPECT_EQ(inv.value({1, 7}), NumberCell(396));
  EXPECT_EQ(inv.value({1, 8}), "t:25/05");
  EXPECT_EQ(inv.value({4, 7}), NumberCell(396 + 1122));
  const TCellMap& pay = xlrd.sheets[1].cells;
  EXPECT_EQ(pay.value({0, 0}), "t:ΤΙΜΟΛΟΓΙΑ");
  EXPECT_EQ(pay.value({1, 3}), "d:2026-07-01");
  EXPECT_EQ(pay.value({0, 1}), NumberCell(1518));
  EXPECT_EQ(pay.value({1, 1}), NumberCell(300));
  EXPECT_EQ(pay.value({2, 1}), NumberCell(1518 * 0.2));
  EXPECT_EQ(pay.value({4, 1}), NumberCell(1518 - 300 - 1518 * 0.2));
  QString error;
  EXPECT_EQ(ReadWithFreeXl(path, &error).size(), 2) << error.toStdString();
  const auto formulas = ReadFormulasWithXlrd(path);
  EXPECT_EQ(formulas.value("1:0,1"), "SUM(INVOICES!H2:H3)");
  EXPECT_EQ(formulas.value("1:1,1"), "SUM(E2:E3)");
  EXPECT_EQ(formulas.value("1:2,1"), "SUM(INVOICES!H2:H3)*20.0/100.0");
  EXPECT_EQ(formulas.value("1:4,1"), "B1-B2-B3");

  // The plain export has no sent column and no second sheet; the statement is in English.
  TXlsWorkbook plain;
  BuildInvoicesWorkbook(plain, docs, {});
  EXPECT_EQ(plain.SheetCount(), 1);
  TXlsWorkbook statement;
  BuildStatementWorkbook(statement, docs, "ALPHA");
  const QString statementPath = SaveExportWorkbook(statement, dir.path(), "st");
  const auto st = ReadWithXlrd(statementPath, false);
  EXPECT_EQ(st.sheets.value(0).name, "ALPHA");
  EXPECT_EQ(st.sheets.value(0).cells.value({1, 6}), NumberCell(396));
  EXPECT_EQ(st.sheets.value(0).cells.value({1, 7}), NumberCell(360));
  EXPECT_EQ(st.sheets.value(0).cells.value({4, 6}), NumberCell(396 + 1122));
}

// A workbook that cannot be written says so in Greek and loses nothing else.
TEST_F(IssuedDocs, ExportToAFolderThatCannotTakeItSaysSo) {
  TXlsWorkbook wb;
  BuildReceiptsWorkbook(wb, {}, 0);
  EXPECT_TRUE(SaveExportWorkbook(wb, "/proc/no-such-folder", "x").isEmpty());
  EXPECT_EQ(ScriptedDialogs::instance().messages, QStringList({"Αδύνατη η δημιουργία του αρχείου!"}));
  ScriptedDialogs::instance().files.enqueue(QString());  // the save dialog cancelled
  EXPECT_TRUE(SaveExportWorkbook(wb, {}, "x").isEmpty());
  EXPECT_EQ(ScriptedDialogs::instance().messages.size(), 1);
}

}  // namespace
