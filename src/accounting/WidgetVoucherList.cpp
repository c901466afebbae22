/*
 * Shows the issued receipts, invoices or stay-tax documents of one hotel, with filters, sums,
 * exports and reprints. One window class serves the three kinds, and the shared handlers test the
 * pointers of controls that a kind lacks. Handlers put the user's choice into shared fields such
 * as FromDate, HotelNo and FilterMode, then call SetWhere, which makes a filter of them and reads
 * qryList again. The grid model, the document count and the exports work on that same open query.
 * Loading holds SetWhere back while several controls change together. FormShow sets the starting
 * values and makes the first read; FormClose empties the list.
 */
#include "accounting/WidgetVoucherList.h"

#include "accounting/OpenDocumentCorrection.h"
#include "accounting/OpenDocumentText.h"
#include "accounting/OpenVoucherLists.h"
#include "common/Common.h"
#include "common/Helpers.h"
#include "common/NumberFormat.h"
#include "common/ParamsHotel.h"
#include "common/Printouts.h"
#include "common/UserSettings.h"
#include "data/Series.h"
#include "kit/WidgetControls.h"
#include "kit/WidgetLookupCombo.h"
#include "kit/WidgetNavigator.h"
#include "platform/core/Clock.h"
#include "platform/db/DbError.h"
#include "platform/db/DbLookup.h"
#include "platform/db/DbTableModel.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/xls/XlsWriter.h"

#include <QAction>
#include <QActionGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTableView>
#include <QVBoxLayout>

namespace {
// Grouped thousands with two decimals, for the grid and the sums; CalcEdit1 gets the ungrouped
// "0.00" when it shows a gross total.
const QString kMoneyPattern = QStringLiteral("#,##0.00");

// Covers code 3, on credit, besides the three codes of TPaymentTypeCode. The two trailing blanks
// are part of the cell's text, and an unknown code gives an empty cell.
QString PaymentText(int code) {
  switch (code) {
    case 0: return QStringLiteral("Μετρητά  ");
    case 1: return QStringLiteral("Πιστωτική  ");
    case 2: return QStringLiteral("Έμβασμα  ");
    case 3: return QStringLiteral("Επί πιστώση  ");
    default: return {};
  }
}

// Money with two decimals and grouping, the payment kind as text, the sent day as "dd/mm".
class TVoucherListModel : public DbTableModel {
public:
  TVoucherListModel(DbQuery& q, TIssuedKind kind, QObject* parent) : DbTableModel(q, parent), kind_(kind) {}

  QVariant data(const QModelIndex& index, int role) const override {
    // The bold font is answered here and every other role or column goes to the base model, so the
    // base never decides the font of the bold column.
    if (role == Qt::FontRole && index.column() == boldColumn_) {
      QFont f;
      f.setBold(true);
      return f;
    }
    return DbTableModel::data(index, role);
  }
  // Set by BuildGrid once the columns are known; -1 matches no real column, so nothing is bold
  // until then.
  int boldColumn_ = -1;

protected:
  QVariant cellValue(int row, int column) const override {
    // The choice of format goes by the database field name and not by the column position, so a
    // field renamed in GridColumns or in the query loses its format here without any error.
    const QString field = dbColumns().value(column).field;
    const QVariant v = query().value(row, fieldColumn(column));
    if (field == QLatin1String("payment")) return PaymentText(v.toInt());
    if (field == QLatin1String("sent_date")) {
      const QDate d = v.toDate();
      // Both an invalid date and the stored day zero count as not sent and show nothing; 5 March
      // shows as "05/03" with two blanks after it.
      return d.isValid() && !IsDayZero(d) ? d.toString(QStringLiteral("dd/MM")) + QStringLiteral("  ") : QString();
    }
    // Built once, at the first cell drawn. A new amount column has to be added to this list as
    // well as to GridColumns, otherwise it falls through to the base model's plain text.
    static const QStringList money = {"line_rooms_net", "line_food_net", "total_net", "total_vat",
                                      "grand_total",    "tax_per_night", "total_tax"};
    if (money.contains(field)) return FormatFloat(kMoneyPattern, Money::fromVariant(v));
    return DbTableModel::cellValue(row, column);
  }

private:
  TIssuedKind kind_;
};

// One grid column as a constant row. The two pointers refer to string literals, so copies own
// nothing; BuildGrid reads the field as Latin-1 and the title as UTF-8, because the titles are
// Greek. The width is a minimum, which a long title can widen.
struct TGridColumn {
  const char* field;
  const char* title;
  int width;
  Qt::Alignment align;
};

constexpr Qt::Alignment L = Qt::AlignLeft | Qt::AlignVCenter;
constexpr Qt::Alignment C = Qt::AlignCenter;
constexpr Qt::Alignment R = Qt::AlignRight | Qt::AlignVCenter;

// BuildGrid finds the bold total by counting from the end: the stay tax has its total in the last
// column, the other two kinds have it last but one. A column added at the end for any kind
// therefore moves the bold face to the wrong field unless boldColumn_ is changed too.
QList<TGridColumn> GridColumns(TIssuedKind kind) {
  if (kind == TIssuedKind::OvernightTax)
    return {{"overnight_number", "ΑΑ", 40, C},
            {"issue_date", "Εκδοση", 70, C},
            {"voucher_name", "Είδος Παρ.", 80, C},
            {"full_voucher_number", "Αρ. Παρ.", 60, C},
            {"arrival", "Αφιξη", 80, C},
            {"departure", "Αναχώρηση", 80, C},
            {"guest_name", "Ονομα πελάτη", 240, L},
            {"days", "Ημρ", 40, C},
            {"num_of_rooms", "Αρ.Δ.", 40, C},
            {"tax_per_night", "Τέλος/Ημρ", 80, C},
            {"total_tax", "Σύνολο", 80, L}};
  const bool invoices = kind == TIssuedKind::Invoices;
  return {{invoices ? "invoice_number" : "receipt_number", "ΑΑ", 40, R},
          {"issue_date", "Εκδοση", 70, C},
          {"touroper_name", "Πράκτορας", 150, L},
          {"booking_number", "Αρ. Κράτησης", 100, L},
          {"food", "Δτρ", 40, C},
          {"guest_name", "Ονομα πελάτη", 200, L},
          {"room_number", invoices ? "Δωμ." : "Δωμ", 60, C},
          {"pax", "Ατομ", 40, C},
          {"arrival", "Αφιξη", 80, C},
          {"departure", "Αναχώρηση", 80, C},
          {"days", "Ημρ", 40, C},
          {"line_rooms_net", "Διαμονή", 80, C},
          {"line_food_net", "Φαγητό", 80, L},
          {"total_net", "Καθαρό", 80, L},
          {"total_vat", "Φ.Π.Α.", 80, R},
          {"grand_total", "Σύνολο", 80, R},
          invoices ? TGridColumn{"sent_date", "Αποστολή", 66, R} : TGridColumn{"payment", "Πληρωμή", 80, L}};
}

// The action belongs to the menu or bar that creates it, so the pointers kept by the window must
// not be deleted separately.
QAction* Item(QMenu* menu, const QString& name, const QString& caption) {
  QAction* a = menu->addAction(caption);
  a->setObjectName(name);
  return a;
}

QAction* Item(QMenuBar* bar, const QString& name, const QString& caption) {
  QAction* a = bar->addAction(caption);
  a->setObjectName(name);
  return a;
}

QDate FirstOfYear(int year) { return QDate(year, 1, 1); }
// The day comes from the calendar, so leap years are covered: any day of February 2024 gives 29
// February 2024.
QDate LastOfMonth(const QDate& d) { return QDate(d.year(), d.month(), d.daysInMonth()); }
}  // namespace

// The order of the build steps matters. The vertical layout has to exist first, because BuildMenu
// sets its menu bar and BuildFilterBar appends rows to it. BuildGrid comes after the filter bar,
// since it ties the grid to the navigator made there. The grid goes into the layout last and so
// stands below the filter rows. No query is read here; that waits for FormShow.
TVoucherList::TVoucherList(TIssuedKind kind, DbConnection& db, QWidget* parent)
    : TFormDialog(parent), qryList(db), kind_(kind), db_(db) {
  switch (kind) {
    case TIssuedKind::Receipts:
      setObjectName(QStringLiteral("frmVoucherReceiptsView"));
      setWindowTitle(QStringLiteral("Προβολή αποδείξεων παροχής υπηρεσιών"));
      break;
    case TIssuedKind::Invoices:
      setObjectName(QStringLiteral("frmVoucherInvoicesView"));
      setWindowTitle(QStringLiteral("Προβολή τιμολογίων παροχής υπηρεσιών"));
      break;
    case TIssuedKind::OvernightTax:
      setObjectName(QStringLiteral("frmVoucherOvernightTaxView"));
      setWindowTitle(QStringLiteral("Περιβαλλοντικό τέλος"));
      break;
  }
  setWindowFlag(Qt::WindowMinMaxButtonsHint);
  auto* main = new QVBoxLayout(this);
  BuildMenu();
  BuildFilterBar();
  BuildGrid();
  main->addWidget(dbgr);
  resize(kind == TIssuedKind::OvernightTax ? 1150 : 1720, 700);
}

// Actions that a kind does not offer are not created. Code that runs for all kinds has to test
// their pointers first, as is done for mnModify below and for mnExportBalance in
// cbAllTouroperChange.
void TVoucherList::BuildMenu() {
  const bool invoices = kind_ == TIssuedKind::Invoices, tax = kind_ == TIssuedKind::OvernightTax;
  auto* bar = new QMenuBar(this);
  bar->setObjectName(invoices ? QStringLiteral("mnInvoices")
                     : tax    ? QStringLiteral("mnOvernightTax")
                              : QStringLiteral("mnReceipts"));
  QMenu* print = bar->addMenu(QStringLiteral("Εκτύπωση"));
  mnPrintOne = Item(print, QStringLiteral("mnPrintOneReceipt"),
                    invoices ? QStringLiteral("Ενός τιμολογίου") : QStringLiteral("Μία απόδειξη"));
  mnPrintMany = Item(print, QStringLiteral("mnPrintManyReceipts"),
                     invoices ? QStringLiteral("Πολλαπλά τιμολόγια") : QStringLiteral("Πολλαπλές αποδείξεις"));
  print->addSeparator();
  // A QActionGroup is exclusive by default, so checking printer or PDF clears the other. The group
  // holds just the look of the choice; the value that mnPrintClick reads is ToPdf.
  auto* output = new QActionGroup(this);
  mnPrintPrint = Item(print, QStringLiteral("mnPrintPrint"), QStringLiteral("Εκτύπωση"));
  mnPrintPDF = Item(print, QStringLiteral("mnPrintPDF"),
                    kind_ == TIssuedKind::Receipts ? QStringLiteral("Σώσιμο PDF") : QStringLiteral("Εκτύπωση PDF"));
  for (QAction* a : {mnPrintPrint, mnPrintPDF}) {
    a->setCheckable(true);
    output->addAction(a);
  }
  if (invoices) {
    QMenu* show = bar->addMenu(QStringLiteral("Παρουσίαση"));
    auto* presentation = new QActionGroup(this);
    mnInvoicesViewAll = Item(show, QStringLiteral("mnInvoicesViewAll"), QStringLiteral("Όλα"));
    mnInvoicesViewSent = Item(show, QStringLiteral("mnInvoicesViewSent"), QStringLiteral("Απεσταλμένα"));
    mnInvoicesViewUnsent = Item(show, QStringLiteral("mnInvoicesViewUnsent"), QStringLiteral("Μή απεσταλμένα"));
    for (QAction* a : {mnInvoicesViewAll, mnInvoicesViewSent, mnInvoicesViewUnsent}) {
      a->setCheckable(true);
      presentation->addAction(a);
    }
    // Nothing is connected yet, and setChecked does not emit triggered in any case, so this does
    // not start a read.
    mnInvoicesViewAll->setChecked(true);
  }
  QMenu* view = bar->addMenu(QStringLiteral("Προβολή"));
  mnViewOne = Item(view, QStringLiteral("mnViewOneReceipt"),
                   invoices ? QStringLiteral("Τιμολογίου") : QStringLiteral("Απόδειξης"));
  mnViewQuant = Item(view, QStringLiteral("mnViewReceiptsQuant"),
                     invoices ? QStringLiteral("Αριθμός τιμολογίων")
                     : tax    ? QStringLiteral("Αριθμός παραστατικών")
                              : QStringLiteral("Αιθμός αποδείξεων"));
  if (invoices) mnViewInvoicesBalance = Item(view, QStringLiteral("mnViewInvoicesBalance"), QStringLiteral("Ισοζύγιο"));
  view->addSeparator();
  mnViewPDF =
      Item(view, QStringLiteral("mnViewPDF"), invoices ? QStringLiteral("Αρχείου PDF") : QStringLiteral("Αρχείο PDF"));
  mnViewXLS =
      Item(view, QStringLiteral("mnViewXLS"), invoices ? QStringLiteral("Αρχείου XLS") : QStringLiteral("Αρχείο XLS"));
  if (!tax) {
    mnModify = Item(bar, QStringLiteral("mnModify"), QStringLiteral("Αλλαγή"));
  }
  mnDeleteLast = Item(bar, invoices ? QStringLiteral("mnDeleteLast") : QStringLiteral("mnDeleteLastVoucher"),
                      QStringLiteral("Διαγραφή τελευταίου"));
  QMenu* exp = bar->addMenu(QStringLiteral("Εξαγωγή"));
  mnExportXls = Item(exp, QStringLiteral("mnExportXls"), QStringLiteral("Αρχείο Excel"));
  if (invoices) {
    mnExportBalance = Item(exp, QStringLiteral("mnExportBalance"), QStringLiteral("Ισοζύγιο"));
    mnStatement = Item(exp, QStringLiteral("mnStatement"), QStringLiteral("Statement"));
    // Balance and statement concern a single operator, so they stay disabled until cbAllTouroper
    // is checked; cbAllTouroperChange switches them together with the sending menu.
    mnExportBalance->setEnabled(false);
    mnStatement->setEnabled(false);
  }
  exp->addSeparator();
  mnExportSelectFolder = Item(exp, QStringLiteral("mnExportSelectFolder"), QStringLiteral("Επιλογή φακέλου"));
  if (invoices) {
    mnSentInvoices = bar->addMenu(QStringLiteral("Αποστολή"));
    mnSentInvoices->setObjectName(QStringLiteral("mnSentInvoices"));
    mnSentInvoicesMark = Item(mnSentInvoices, QStringLiteral("mnSentInvoicesMark"), QStringLiteral("Μαρκάρισμα"));
    mnSentInvoicesCancel = Item(mnSentInvoices, QStringLiteral("mnSentInvoicesCancel"), QStringLiteral("Ακύρωση"));
    mnSentInvoices->addSeparator();
    mnEmailCopyAddress =
        Item(mnSentInvoices, QStringLiteral("mnEmailCopyAddress"), QStringLiteral("Αντιγραφή διεύθυνσης email"));
    mnEmailCopySubject =
        Item(mnSentInvoices, QStringLiteral("mnEmailCopySubject"), QStringLiteral("Αντιγραφή θέματος email"));
    mnEmailOpenClient =
        Item(mnSentInvoices, QStringLiteral("mnEmailOpenClient"), QStringLiteral("Άνοιγμα εφαρμογής email"));
    // A menu is disabled through its menuAction, which is the entry seen in the bar.
    mnSentInvoices->menuAction()->setEnabled(false);
  }
  bar->addSeparator();
  const QString receiptsName = QStringLiteral("mnVoucherReceipts"), invoicesName = QStringLiteral("mnVoucherInvoices"),
                taxName = QStringLiteral("mnVoucherOvernightTax");
  const QString receiptsText = QStringLiteral("Αποδείξεις"), invoicesText = QStringLiteral("Τιμολόγια"),
                taxText = QStringLiteral("Περιβαλλοντικό τέλος");
  // Each kind links to the other two. Which action is first and which second must agree with
  // linkKind below, or a caption would open the wrong list.
  if (kind_ == TIssuedKind::Receipts) {
    mnLinkFirst = Item(bar, invoicesName, invoicesText);
    mnLinkSecond = Item(bar, taxName, taxText);
  } else if (invoices) {
    mnLinkFirst = Item(bar, receiptsName, receiptsText);
    mnLinkSecond = Item(bar, taxName, taxText);
  } else {
    mnLinkFirst = Item(bar, receiptsName, receiptsText);
    mnLinkSecond = Item(bar, invoicesName, invoicesText);
  }
  mnLumarin = Item(bar, QStringLiteral("mnLumarin"), QStringLiteral("Lumarin"));
  layout()->setMenuBar(bar);

  // The number passed to mnPrintClick picks the way: 1 asks for one document, 2 asks for a range,
  // 3 shows one document on the screen whatever output is checked.
  Connect(mnPrintOne, &QAction::triggered, this, [this] { mnPrintClick(1); });
  Connect(mnPrintMany, &QAction::triggered, this, [this] { mnPrintClick(2); });
  Connect(mnViewOne, &QAction::triggered, this, [this] { mnPrintClick(3); });
  if (mnModify) Connect(mnModify, &QAction::triggered, this, [this] { mnModifyClick(); });
  Connect(mnPrintPrint, &QAction::triggered, this, [this] { mnPrintPrintClick(); });
  Connect(mnPrintPDF, &QAction::triggered, this, [this] { mnPrintPDFClick(); });
  Connect(mnViewQuant, &QAction::triggered, this, [this] { mnViewQuantClick(); });
  Connect(mnViewPDF, &QAction::triggered, this, [this] { mnViewPDFXLSClick(1); });
  Connect(mnViewXLS, &QAction::triggered, this, [this] { mnViewPDFXLSClick(2); });
  Connect(mnDeleteLast, &QAction::triggered, this, [this] { mnDeleteLastClick(); });
  Connect(mnExportXls, &QAction::triggered, this, [this] { mnExportXlsClick(0); });
  Connect(mnExportSelectFolder, &QAction::triggered, this, [this] { mnExportSelectFolderClick(); });
  // Answers which list a link opens, in the order in which the two captions were added above. For
  // invoices, first gives the receipts and second gives the stay tax.
  auto linkKind = [this](bool first) {
    if (kind_ == TIssuedKind::Receipts) return first ? TIssuedKind::Invoices : TIssuedKind::OvernightTax;
    if (kind_ == TIssuedKind::Invoices) return first ? TIssuedKind::Receipts : TIssuedKind::OvernightTax;
    return first ? TIssuedKind::Receipts : TIssuedKind::Invoices;
  };
  Connect(mnLinkFirst, &QAction::triggered, this, [this, linkKind] { ShowOther(linkKind(true)); });
  Connect(mnLinkSecond, &QAction::triggered, this, [this, linkKind] { ShowOther(linkKind(false)); });
  // Brings the parent window to the front; with no parent the action does nothing.
  Connect(mnLumarin, &QAction::triggered, this, [this] {
    if (QWidget* w = parentWidget()) {
      w->show();
      w->raise();
      w->activateWindow();
    }
  });
  if (invoices) {
    Connect(mnInvoicesViewAll, &QAction::triggered, this, [this] { InvoicesFilter(1); });
    Connect(mnInvoicesViewSent, &QAction::triggered, this, [this] { InvoicesFilter(2); });
    Connect(mnInvoicesViewUnsent, &QAction::triggered, this, [this] { InvoicesFilter(3); });
    Connect(mnViewInvoicesBalance, &QAction::triggered, this, [this] { mnViewInvoicesBalanceClick(); });
    Connect(mnExportBalance, &QAction::triggered, this, [this] { mnExportXlsClick(1); });
    Connect(mnStatement, &QAction::triggered, this, [this] { mnStatementClick(); });
    Connect(mnSentInvoicesMark, &QAction::triggered, this, [this] { mnSentInvoicesClick(1); });
    Connect(mnSentInvoicesCancel, &QAction::triggered, this, [this] { mnSentInvoicesClick(2); });
    Connect(mnEmailCopyAddress, &QAction::triggered, this, [this] { mnEmailCopyAddressClick(); });
    Connect(mnEmailCopySubject, &QAction::triggered, this, [this] { mnEmailCopySubjectClick(); });
    Connect(mnEmailOpenClient, &QAction::triggered, this, [this] { mnEmailOpenClientClick(); });
  }
}

// Puts the filters in one row and the sums with the navigator in a second. Starting values are set
// before the signals are connected at the end, so building the bar runs no handler and reads
// nothing.
void TVoucherList::BuildFilterBar() {
  const bool invoices = kind_ == TIssuedKind::Invoices, tax = kind_ == TIssuedKind::OvernightTax;
  auto* bar = new QHBoxLayout;
  cbxHotel = MakeComboBox(this, QStringLiteral("cbxHotel"));
  cbxHotel->setMinimumWidth(200);
  bar->addWidget(cbxHotel);
  if (!tax) {
    // Despite its name, checked means that the list is narrowed to the one operator chosen beside
    // it, and unchecked means all operators.
    cbAllTouroper = MakeCheckBox(this, QStringLiteral("cbAllTouroper"), QStringLiteral("Πράκτορας"));
    bar->addWidget(cbAllTouroper);
    dblcbTouroper = MakeLookupCombo(this, QStringLiteral("dblcbTouroper"));
    dblcbTouroper->setMinimumWidth(180);
    dblcbTouroper->setEnabled(false);
    bar->addWidget(dblcbTouroper);
  }
  if (invoices) {
    cbActiveTourOper = MakeCheckBox(this, QStringLiteral("cbActiveTourOper"), QStringLiteral("Ενεργοί"));
    // Checked from the start, so the operator list of the invoices offers enabled operators until
    // the user clears it. The box appears only while an operator is being chosen.
    cbActiveTourOper->setChecked(true);
    cbActiveTourOper->setVisible(false);
    bar->addWidget(cbActiveTourOper);
  }
  if (kind_ == TIssuedKind::Receipts) {
    lbCommission = MakeLabel(this, QStringLiteral("lbCommission"), QString());
    lbCommission->setVisible(false);
    bar->addWidget(lbCommission);
  }
  cbWithDates = MakeCheckBox(this, QStringLiteral("cbWithDates"), QStringLiteral("Με ημερομηνίες"));
  cbWithDates->setChecked(true);
  bar->addWidget(cbWithDates);
  // Label and box share a widget of their own, so that InvoicesFilter can hide the year with one
  // call.
  yearBox_ = new QWidget(this);
  auto* year = new QHBoxLayout(yearBox_);
  year->setContentsMargins(0, 0, 0, 0);
  QLabel* yearLabel = MakeLabel(yearBox_, QStringLiteral("lbYear"), QStringLiteral("Ετος"));
  year->addWidget(yearLabel);
  edYear = MakeSpinEdit(yearBox_, QStringLiteral("edYear"), 2018, 2100, Today().year());
  yearLabel->setBuddy(edYear);
  year->addWidget(edYear);
  bar->addWidget(yearBox_);
  if (invoices) {
    // The two dates and their labels sit in one widget, because they are shown only when all
    // invoices are presented.
    periodPickers_ = new QWidget(this);
    auto* p = new QHBoxLayout(periodPickers_);
    p->setContentsMargins(0, 0, 0, 0);
    p->addWidget(MakeLabel(periodPickers_, {}, QStringLiteral("Από ημερομηνία")));
    dtpFromDate = MakeDateEdit(periodPickers_, QStringLiteral("dtpFromDate"));
    p->addWidget(dtpFromDate);
    p->addWidget(MakeLabel(periodPickers_, {}, QStringLiteral("Εως ημερομηνία")));
    dtpToDate = MakeDateEdit(periodPickers_, QStringLiteral("dtpToDate"));
    // A period that runs backwards, or from another year, is set right as the dates come in.
    for (QDateEdit* d : {dtpFromDate, dtpToDate}) ReadWhenTypedWhole(d);
    p->addWidget(dtpToDate);
    bar->addWidget(periodPickers_);
    cbSentDate = MakeCheckBox(this, QStringLiteral("cbSentDate"), QStringLiteral("Με ημερ αποστολής"));
    cbSentDate->setChecked(true);
    dtpSentDate = MakeDateEdit(this, QStringLiteral("dtpSentDate"));
    cbSentDate->setVisible(false);
    dtpSentDate->setVisible(false);
    bar->addWidget(cbSentDate);
    bar->addWidget(dtpSentDate);
  } else {
    // The index in these boxes is what FromMonth and ToMonth hold, counted from 0; SetMonthDates
    // adds 1 to get the calendar month.
    QStringList months(MonthNames.begin(), MonthNames.end());
    cbxFromMonth = MakeComboBox(this, QStringLiteral("cbxFromMonth"), months);
    cbxToMonth = MakeComboBox(this, QStringLiteral("cbxToMonth"), months);
    bar->addWidget(cbxFromMonth);
    bar->addWidget(cbxToMonth);
  }
  bar->addStretch();
  // The cast relies on the QVBoxLayout that the constructor installs before calling this method.
  static_cast<QVBoxLayout*>(layout())->addLayout(bar);
  // The sums and the navigator on a row of their own, so the window fits a screen of 1280.
  bar = new QHBoxLayout;
  btSummary = MakeButton(this, QStringLiteral("btSummary"), QStringLiteral("Άθροισε"));
  // As the dialog's default button, it is pressed by Enter unless another button has the focus.
  btSummary->setDefault(true);
  bar->addWidget(btSummary);
  const TReadOnlyEditLook sum{0, 0, 100, 0, true, true};
  if (!tax) {
    bar->addWidget(MakeLabel(this, {}, QStringLiteral("Καθαρό")));
    edNet = MakeReadOnlyEdit(this, QStringLiteral("edNet"), sum);
    bar->addWidget(edNet);
    bar->addWidget(MakeLabel(this, {}, QStringLiteral("Φ.Π.Α.")));
    edVAT = MakeReadOnlyEdit(this, QStringLiteral("edVAT"), sum);
    bar->addWidget(edVAT);
    bar->addWidget(MakeLabel(this, {}, QStringLiteral("Σύνολο")));
    edGross = MakeReadOnlyEdit(this, QStringLiteral("edGross"), sum);
    bar->addWidget(edGross);
  }
  // Present for all three kinds. For the stay tax it is the sole sum box, so edNet, edVAT and
  // edGross have to be tested for null wherever kinds share code.
  CalcEdit1 = MakeReadOnlyEdit(this, QStringLiteral("CalcEdit1"), sum);
  bar->addWidget(CalcEdit1);
  dbnav = new TNavigator(invoices ? QStringLiteral("dbnavInvoices")
                         : tax    ? QStringLiteral("dbnavOvernightTax")
                                  : QStringLiteral("dbnavReceipts"),
                         true, this);
  bar->addWidget(dbnav);
  bar->addStretch();
  static_cast<QVBoxLayout*>(layout())->addLayout(bar);
  if (invoices) {
    lbInvoicesView = MakeLabel(this, QStringLiteral("lbInvoicesView"), QStringLiteral("Όλα τα τιμολόγια"), true);
    lbInvoicesView->setStyleSheet(QStringLiteral("color: maroon;"));
    static_cast<QVBoxLayout*>(layout())->addWidget(lbInvoicesView);
  }

  // The combo boxes are connected through activated, which fires when the user picks an entry and
  // not when code sets the index. Code that changes a combo box must therefore call the handler
  // itself, as FormShow does with cbxHotelSelect and cbAllTouroperChange with dblcbTouroperSelect.
  // The check boxes, year and dates do signal changes made in code, which is why those are wrapped
  // in Loading or a signal blocker.
  Connect(cbxHotel, &QComboBox::activated, this, [this] { cbxHotelSelect(); });
  Connect(cbWithDates, &QCheckBox::toggled, this, [this] { cbWithDatesChange(); });
  Connect(edYear, &QSpinBox::valueChanged, this, [this] { edYearChange(); });
  Connect(btSummary, &QPushButton::clicked, this, [this] { btSummaryClick(); });
  if (cbAllTouroper) {
    Connect(cbAllTouroper, &QCheckBox::toggled, this, [this] { cbAllTouroperChange(); });
    Connect(dblcbTouroper, &QComboBox::activated, this, [this] { dblcbTouroperSelect(); });
  }
  if (cbxFromMonth) {
    Connect(cbxFromMonth, &QComboBox::activated, this, [this] { cbxFromMonthChange(); });
    Connect(cbxToMonth, &QComboBox::activated, this, [this] { cbxToMonthChange(); });
  }
  if (invoices) {
    Connect(cbActiveTourOper, &QCheckBox::toggled, this, [this] { cbActiveTourOperChange(); });
    Connect(dtpFromDate, &QDateEdit::dateChanged, this, [this] { dtpFromDateChange(); });
    // Both dates share one handler, because either change may oblige the other end to move.
    Connect(dtpToDate, &QDateEdit::dateChanged, this, [this] { dtpFromDateChange(); });
    Connect(dtpSentDate, &QDateEdit::dateChanged, this, [this] { dtpSentDateChange(); });
    Connect(cbSentDate, &QCheckBox::toggled, this, [this] { cbSentDateChange(); });
  }
}

// Joins the query, the model, the grid and the navigator. The model reads straight from qryList,
// so each time the query is reopened or closed the model has to be told by reload.
void TVoucherList::BuildGrid() {
  const bool invoices = kind_ == TIssuedKind::Invoices, tax = kind_ == TIssuedKind::OvernightTax;
  dbgr = MakeGridView(this, invoices ? QStringLiteral("dbgrInvoices")
                            : tax    ? QStringLiteral("dbgrOvernightTax")
                                     : QStringLiteral("dbgrReceipts"));
  auto* model = new TVoucherListModel(qryList, kind_, this);
  model_ = model;
  QList<TDbColumn> columns;
  const QList<TGridColumn> grid = GridColumns(kind_);
  for (const TGridColumn& c : grid) columns.append({QString::fromLatin1(c.field), QString::fromUtf8(c.title), c.align});
  model->setColumns(columns);
  // The stay tax has 11 columns, so 11 - 1 = 10 is total_tax; receipts and invoices have 17, so 17
  // - 2 = 15 is grand_total, just before the payment or sent day.
  model->boldColumn_ = int(grid.size()) - (tax ? 1 : 2);
  dbgr->setModel(model);
  QFont bold = dbgr->horizontalHeader()->font();
  bold.setBold(true);
  dbgr->horizontalHeader()->setFont(bold);
  dbgr->setStyleSheet(QStringLiteral("QHeaderView::section { color: maroon; }"));
  // Measured with the bold header font set above, because a plain font would give too small a
  // width. A title of 90 pixels in a column of 60 makes it 90 + 16 = 106 wide, while a title of 20
  // leaves it at 60.
  const QFontMetrics titles(bold);
  for (int c = 0; c < grid.size(); ++c)
    dbgr->setColumnWidth(c, std::max(grid[c].width, titles.horizontalAdvance(QString::fromUtf8(grid[c].title)) + 16));
  // The navigator receives SetWhere as its callback, so a read started through it uses the current
  // filters and keeps the row position.
  dbnav->setView(dbgr, [this] { SetWhere(); });
  Connect(dbgr, &QAbstractItemView::doubleClicked, this, [this] { dbgrDblClick(); });
  if (invoices) {
    popInvoicesAll = new QMenu(this);
    popInvoicesAll->setObjectName(QStringLiteral("popInvoicesAll"));
    // Both the menu entry and its connection are made here; the closures capture the window, which
    // is also the parent of both menus.
    auto add = [this](QMenu* m, const QString& text, std::function<void()> run) {
      QAction* a = m->addAction(text);
      Connect(a, &QAction::triggered, this, std::move(run));
    };
    add(popInvoicesAll, QStringLiteral("Ημερομηνία έκδοσης -> Από ημερομηνία"), [this] { popSetFromToDateClick(1); });
    add(popInvoicesAll, QStringLiteral("Ημερομηνία έκδοσης -> Έως ημερομηνία"), [this] { popSetFromToDateClick(2); });
    popInvoicesAll->addSeparator();
    add(popInvoicesAll, QStringLiteral("Προβολή χθεσινών τιμολογίων"),
        [this] { popInvoicesViewTodayCurrMonthYear(1); });
    add(popInvoicesAll, QStringLiteral("Προβολή σημερινών τιμολογίων"),
        [this] { popInvoicesViewTodayCurrMonthYear(2); });
    add(popInvoicesAll, QStringLiteral("Προβολή τιμολογίων τρέχοντος μήνα"),
        [this] { popInvoicesViewTodayCurrMonthYear(3); });
    add(popInvoicesAll, QStringLiteral("Προβολή τιμολογίων τρέχοντος χρόνου"),
        [this] { popInvoicesViewTodayCurrMonthYear(4); });
    popInvoicesAll->addSeparator();
    add(popInvoicesAll, QStringLiteral("Προβολή ημέρας έκδοσης"), [this] { popInvoicesViewDayMonthYear(1); });
    add(popInvoicesAll, QStringLiteral("Προβολή μήνα έκδοσης"), [this] { popInvoicesViewDayMonthYear(2); });
    add(popInvoicesAll, QStringLiteral("Προβολή χρόνου έκδοσης"), [this] { popInvoicesViewDayMonthYear(3); });
    popInvoicesSent = new QMenu(this);
    popInvoicesSent->setObjectName(QStringLiteral("popInvoicesSent"));
    add(popInvoicesSent, QStringLiteral("Προβολή ημερομηνίας αποστολής"), [this] { popInvoicesViewSentClick(); });
    dbgr->setContextMenuPolicy(Qt::CustomContextMenu);
    Connect(dbgr, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
      // The menu follows the presentation: issue dates for all invoices, the sent day for the sent
      // ones, and none for the unsent ones. The point arrives in viewport coordinates, so it is
      // mapped from the viewport and not from the grid, whose header would shift it.
      QMenu* m = FilterMode == ipAll ? popInvoicesAll : FilterMode == ipSent ? popInvoicesSent : nullptr;
      if (m) m->popup(dbgr->viewport()->mapToGlobal(at));
    });
  }
}

// ---- showing ----

void TVoucherList::FormShow() {
  const bool invoices = kind_ == TIssuedKind::Invoices;
  Loading = true;
  ReloadOperators();
  // Receipts start with the printer, invoices and stay tax with PDF; the checked action is set to
  // match.
  ToPdf = kind_ != TIssuedKind::Receipts;
  (ToPdf ? mnPrintPDF : mnPrintPrint)->setChecked(true);
  // The stay-tax list keeps its export folder for the run; the other two forget it at every showing.
  if (kind_ != TIssuedKind::OvernightTax) SelectedFolder.clear();
  // Month indexes, January to December.
  FromMonth = 0;
  ToMonth = 11;
  SentDate = Today();
  {
    // Without the blocker a changed year would run edYearChange, which computes a period from
    // fields not all set yet.
    const QSignalBlocker block(edYear);
    edYear->setValue(Today().year());
  }
  ReportYear = edYear->value();
  if (invoices) {
    const QSignalBlocker block(dtpSentDate);
    dtpSentDate->setDate(SentDate);
  }
  Loading = false;
  // Has to come after ReportYear is set and before cbxHotelSelect. It gives FromDate and ToDate
  // their first values, and for invoices the later cbWithDatesChange only shows the period without
  // computing one.
  if (invoices) InvoicesFilter(1);
  {
    const QSignalBlocker block(cbxHotel);
    cbxHotel->clear();
    cbxHotel->addItems({Hotel1Data[1], Hotel2Data[1]});
    cbxHotel->setCurrentIndex(0);
  }
  // Called by hand, since setCurrentIndex does not emit activated. It also clears the operator
  // choice and makes the read for the first hotel.
  cbxHotelSelect();
}

// The model is reloaded after the close, so that the grid does not go on asking for rows of a
// closed query.
void TVoucherList::FormClose() {
  qryList.close();
  model_->reload();
}

// Fills the operator box, with enabled operators ahead of the others. The stay-tax list has no
// such box and returns at once. Receipts have no cbActiveTourOper and so list all operators.
// Callers choose an entry, or none, afterwards.
void TVoucherList::ReloadOperators() {
  if (!dblcbTouroper) return;
  const bool active = cbActiveTourOper && cbActiveTourOper->isChecked();
  dblcbTouroper->setEntries(ReadLookup(db_,
                                       QStringLiteral("SELECT * FROM touroper") +
                                           (active ? QStringLiteral(" WHERE enabled = TRUE") : QString()) +
                                           QStringLiteral(" ORDER BY enabled DESC, display_order"),
                                       QStringLiteral("touroper_id"), QStringLiteral("display_name")));
}

// A change of hotel starts afresh: no operator, no commission, dates on. HotelNo and the folder
// are set first, because the read at the end uses the new hotel.
void TVoucherList::cbxHotelSelect() {
  const bool second = cbxHotel->currentIndex() == 1;
  HotelNo = second ? 2 : 1;
  switch (kind_) {
    case TIssuedKind::Receipts: ExportFolder = second ? Hotel2ReceiptsFolder : Hotel1ReceiptsFolder; break;
    case TIssuedKind::Invoices: ExportFolder = second ? Hotel2InvoicesFolder : Hotel1InvoicesFolder; break;
    case TIssuedKind::OvernightTax: ExportFolder = second ? Hotel2OvernightFolder : Hotel1OvernightFolder; break;
  }
  ClearSums();
  CalcEdit1->clear();
  // Clearing the boxes below runs their handlers, each ending in SetWhere. With Loading set those
  // calls stop short, and the list is read once at the end instead of up to three times.
  Loading = true;
  if (cbAllTouroper) {
    if (lbCommission) lbCommission->setVisible(false);
    cbAllTouroper->setChecked(false);
    dblcbTouroper->setCurrentIndex(-1);
  }
  Commission = 0;
  cbWithDates->setChecked(true);
  Loading = false;
  // Called directly because toggled is not emitted when the box was already checked, and then the
  // new hotel's list would not be read.
  cbWithDatesChange();
}

// ---- filters ----

void TVoucherList::SetMonthDates() {
  FromDate = QDate(ReportYear, FromMonth + 1, 1);
  ToDate = LastOfMonth(QDate(ReportYear, ToMonth + 1, 1));
}

// Copies the period from the fields to the controls and never the other way. The signals are
// blocked, since a dateChanged from here would enter dtpFromDateChange, which calls this method
// again and reads the list once more.
void TVoucherList::ShowPeriod() {
  if (cbxFromMonth) {
    const QSignalBlocker a(cbxFromMonth), b(cbxToMonth);
    // Index -1 leaves the month boxes blank while dates are off. FromMonth and ToMonth keep their
    // values, so the same months return when dates are switched on again.
    cbxFromMonth->setCurrentIndex(cbWithDates->isChecked() ? FromMonth : -1);
    cbxToMonth->setCurrentIndex(cbWithDates->isChecked() ? ToMonth : -1);
  }
  if (dtpFromDate) {
    const QSignalBlocker a(dtpFromDate), b(dtpToDate);
    dtpFromDate->setDate(FromDate);
    dtpToDate->setDate(ToDate);
  }
}

// Enables or disables the period controls and reads the list again. Whether the dates count at all
// is decided by Filter, which looks at the same check box.
void TVoucherList::cbWithDatesChange() {
  const bool on = cbWithDates->isChecked();
  edYear->setEnabled(on);
  if (cbxFromMonth) {
    cbxFromMonth->setEnabled(on);
    cbxToMonth->setEnabled(on);
  }
  if (dtpFromDate) {
    dtpFromDate->setEnabled(on);
    dtpToDate->setEnabled(on);
  }
  if (on) ReportYear = edYear->value();
  // Receipts and stay tax derive their days from year and months. Invoices have free days in
  // FromDate and ToDate, which would be lost if they were computed here.
  if (kind_ != TIssuedKind::Invoices) SetMonthDates();
  ShowPeriod();
  SetWhere();
}

void TVoucherList::edYearChange() {
  ReportYear = edYear->value();
  if (kind_ == TIssuedKind::Invoices) {
    // The earlier value is put back rather than false, so that a call made during a larger change
    // does not end that change's hold on SetWhere.
    const bool was = Loading;
    Loading = true;
    FromDate = FirstOfYear(ReportYear);
    // The current year ends today, an earlier or later one on 31 December. Seen from 10 May 2024,
    // choosing 2023 gives 1 January to 31 December 2023, and going back to 2024 gives 1 January to
    // 10 May.
    ToDate = ReportYear == Today().year() ? Today() : QDate(ReportYear, 12, 31);
    ShowPeriod();
    Loading = was;
  } else {
    SetMonthDates();
  }
  SetWhere();
}

void TVoucherList::cbxFromMonthChange() {
  FromMonth = cbxFromMonth->currentIndex();
  // The end just changed gives way and the other stays. With ToMonth 4 (May), picking index 7
  // (August) sets FromMonth to 4, and ShowPeriod then puts May back into the box.
  if (FromMonth > ToMonth) FromMonth = ToMonth;
  SetMonthDates();
  ShowPeriod();
  SetWhere();
}

void TVoucherList::cbxToMonthChange() {
  ToMonth = cbxToMonth->currentIndex();
  // The same rule from the other side: with FromMonth 4, picking index 1 leaves both at 4, a
  // period of one month.
  if (ToMonth < FromMonth) ToMonth = FromMonth;
  SetMonthDates();
  ShowPeriod();
  SetWhere();
}

void TVoucherList::dtpFromDateChange() {
  // Returns before anything is copied, because while Loading is set the fields are ahead of the
  // controls and would be overwritten with old dates.
  if (Loading) return;
  FromDate = dtpFromDate->date();
  if (FromDate.year() != edYear->value()) FromDate = Today();
  ToDate = dtpToDate->date();
  // The start wins over the end: 10 June to 1 June becomes 10 June to 10 June, even when the end
  // was the date edited.
  if (FromDate > ToDate) ToDate = FromDate;
  ShowPeriod();
  SetWhere();
}

void TVoucherList::dtpSentDateChange() {
  SentDate = dtpSentDate->date();
  SetWhere();
}

void TVoucherList::cbSentDateChange() {
  // The day picker is usable only while its box is checked; unchecked, the filter no longer asks
  // for one sent day.
  dtpSentDate->setEnabled(cbSentDate->isChecked());
  SetWhere();
}

void TVoucherList::cbAllTouroperChange() {
  const bool on = cbAllTouroper->isChecked();
  dblcbTouroper->setEnabled(on);
  if (lbCommission) lbCommission->setVisible(on);
  // mnExportBalance stands for all the invoice-only controls in this block, which are built
  // together with it.
  if (mnExportBalance) {
    mnExportBalance->setEnabled(on);
    mnStatement->setEnabled(on);
    mnSentInvoices->menuAction()->setEnabled(on);
    cbActiveTourOper->setVisible(on);
  }
  if (on) {
    if (cbActiveTourOper) ReloadOperators();
    dblcbTouroper->selectFirst();
    dblcbTouroperSelect();
    // dblcbTouroperSelect has already read the list for the first operator, so going on would
    // clear the choice and read again.
    return;
  }
  dblcbTouroper->setCurrentIndex(-1);
  Commission = 0;
  SetWhere();
}

void TVoucherList::cbActiveTourOperChange() {
  // The new entries may no longer hold the chosen operator, so the first one is taken and its
  // handler is called by hand.
  ReloadOperators();
  dblcbTouroper->selectFirst();
  dblcbTouroperSelect();
}

void TVoucherList::dblcbTouroperSelect() {
  // An empty box gives 0. The field keeps its last value when cbAllTouroper is cleared, so
  // TourOperId means something only together with that check box.
  TourOperId = dblcbTouroper->keyValue().value_or(0);
  if (lbCommission) {
    // Kept for the receipts alone, where the label and the exported workbook use it. The invoices'
    // balance export reads the operator's terms itself.
    Commission = ReadOperatorTerms(db_, TourOperId).commission;
    lbCommission->setText(QStringLiteral("Προμήθεια % :    ") + QString::number(Commission));
  }
  SetWhere();
}

// Gathers the current choices into one value for the list, the sums and the marking of sent
// invoices, so all of them work from the same conditions. Controls that a kind lacks count as
// unchecked.
TIssuedFilter TVoucherList::Filter() const {
  TIssuedFilter f;
  f.hotel = HotelNo;
  f.byOperator = cbAllTouroper && cbAllTouroper->isChecked();
  f.touroperId = TourOperId;
  f.byDates = cbWithDates->isChecked();
  f.from = FromDate;
  f.to = ToDate;
  f.presentation = FilterMode;
  f.bySentDate = cbSentDate && cbSentDate->isChecked();
  f.sentDate = SentDate;
  f.year = edYear->value();
  return f;
}

// The three boxes do not exist in the stay-tax window, hence the test of each pointer.
void TVoucherList::ClearSums() {
  for (QLineEdit* e : {edNet, edVAT, edGross})
    if (e) e->clear();
}

// The one place where the list is read. A handler first updates the fields and then calls this;
// calling it earlier would read with the old conditions. The order inside is fixed as well: set
// the query, open it, then reload the model over the new rows.
void TVoucherList::SetWhere() {
  // Done even while Loading is set, so that sums of the former filter never stay beside a list
  // that is about to change.
  ClearSums();
  if (Loading) return;
  const int row = CurrentRow();
  SetIssuedList(qryList, kind_, Filter());
  qryList.open();
  model_->reload();
  // The position is kept, not the document. Row 7 in a new list of 5 becomes row 4, no current row
  // becomes row 0, and an empty list passes -1.
  TNavigator::SelectRow(dbgr, std::min(std::max(row, 0), qryList.recordCount() - 1));
  CalcEdit1->setText(QStringLiteral("0"));
}

// Gives -1 when nothing is current or the index lies beyond the open query. Callers that read a
// field test for a negative row first.
int TVoucherList::CurrentRow() const {
  const QModelIndex i = dbgr->currentIndex();
  return i.isValid() && i.row() < qryList.recordCount() ? i.row() : -1;
}

// No value means that no row is current. An empty field in a current row still gives a value, an
// invalid QDate.
std::optional<QDate> TVoucherList::CurrentDate(const QString& field) const {
  const int row = CurrentRow();
  if (row < 0) return std::nullopt;
  return qryList.value(row, qryList.fieldIndex(field)).toDate();
}

QString TVoucherList::OperatorText() const {
  return cbAllTouroper && cbAllTouroper->isChecked() ? dblcbTouroper->currentText() : QString();
}

// ---- totals and count ----

void TVoucherList::btSummaryClick() {
  if (kind_ != TIssuedKind::Invoices && cbWithDates->isChecked()) {
    ReportYear = edYear->value();
    // A blank box has index -1, which becomes January for the start and the start month for the
    // end; an end before the start is raised to the start. Indexes 5 and 2 give 5 and 5.
    FromMonth = std::max(cbxFromMonth->currentIndex(), 0);
    ToMonth = std::max(cbxToMonth->currentIndex(), FromMonth);
    SetMonthDates();
    ShowPeriod();
  }
  if (kind_ == TIssuedKind::OvernightTax) {
    CalcEdit1->setText(FormatFloat(kMoneyPattern, OvernightTaxSum(db_, Filter())));
    return;
  }
  // Receipts are summed by the database under the filter, invoices from the rows already loaded in
  // qryList.
  const TDocumentSums s = kind_ == TIssuedKind::Receipts ? ReceiptSums(db_, Filter()) : ListSums(qryList);
  edNet->setText(FormatFloat(kMoneyPattern, s.net));
  edVAT->setText(FormatFloat(kMoneyPattern, s.vat));
  edGross->setText(FormatFloat(kMoneyPattern, s.gross()));
  CalcEdit1->setText(FormatFloat(QStringLiteral("0.00"), s.gross()));
}

void TVoucherList::mnViewQuantClick() {
  ShowMessage(QStringLiteral("Αριθμός παραστατικών : ") + QString::number(CountDocuments(qryList, kind_)));
  TNavigator::SelectRow(dbgr, 0);
}

// ---- withdrawal ----

void TVoucherList::mnDeleteLastClick() {
  const TLastDocument last = FindLastDocument(db_, kind_, HotelNo);
  if (!last.refusal.isEmpty()) {
    Dialogs().message(last.refusal, TMsgKind::Warning);
    return;
  }
  if (Dialogs().question(WithdrawalQuestion(kind_, last), {TMsgButton::Yes, TMsgButton::No},
                         QStringLiteral("Διαγραφή παραστατικού")) != TMsgButton::Yes)
    return;
  TWithdrawal w;
  try {
    // The document found earlier goes along with the call, being the one named in the question the
    // user answered.
    w = WithdrawLastDocument(db_, kind_, HotelNo, last);
  } catch (const DbError& e) {
    // The message first: the list and the series are read again only where the server answers.
    Dialogs().message(DbFailureText(QStringLiteral("Η διαγραφή δεν έγινε: "), e), TMsgKind::Error);
    // The shown next numbers follow the database again, whatever the failure left in memory.
    ReadSeries(db_);
    SetWhere();
    return;
  }
  // The list is read again before the outcome is told, whether or not the withdrawal was done, so
  // the grid behind the message is already current.
  SetWhere();
  if (!w.done) {
    Dialogs().message(w.refusal, TMsgKind::Warning);
    return;
  }
  ShowMessage(WithdrawalDoneText(kind_, w));
}

// ---- reprints ----

void TVoucherList::mnPrintClick(int tag) {
  const bool invoices = kind_ == TIssuedKind::Invoices;
  const QString title = invoices ? QStringLiteral("Εκτύπωση τιμολογίων") : QStringLiteral("Εκτύπωση αποδείξεων");
  int from = 0, to = 0;
  if (tag != 2) {
    QString text;
    // A number left by dbgrDblClick replaces the question. It is reset at once, so the next call
    // from the menu asks again instead of repeating the same document.
    if (ViewNumber > 0) {
      text = QString::number(ViewNumber);
      ViewNumber = 0;
    } else if (!Dialogs().input(title,
                                invoices ? QStringLiteral("Αριθμός τιμολογίου") : QStringLiteral("Αριθμός απόδειξης"),
                                text)) {
      return;
    }
    const auto n = ParseDocumentNumber(text);
    if (!n) {
      ShowMessage(invoices ? QStringLiteral("Άκυρος αριθμός τιμολογίου!")
                           : QStringLiteral("Άκυρος αριθμός αποδείξης!"));
      return;
    }
    from = to = *n;
  } else {
    QString a, b;
    if (!Dialogs().input(
            title, invoices ? QStringLiteral("Από αριθμό τιμολογίου") : QStringLiteral("Από αριθμό απόδειξης"), a))
      return;
    if (!Dialogs().input(
            title, invoices ? QStringLiteral("Εως αριθμό τιμολογίου") : QStringLiteral("Εως αριθμό απόδειξης"), b))
      return;
    // A blank second number means a single document: "12" and a blank give 12 to 12. Cancelling
    // the second box is different and stops the action.
    if (b.trimmed().isEmpty()) b = a;
    const auto x = ParseDocumentNumber(a), y = ParseDocumentNumber(b);
    if (!x || !y) {
      ShowMessage(invoices ? QStringLiteral("Άκυροι αριθμοί τιμολογίων!")
                           : QStringLiteral("Άκυροι αριθμοί αποδείξεων!"));
      return;
    }
    from = *x, to = *y;
  }
  // Viewing takes precedence over the checked output, so tag 3 never prints or saves because of
  // ToPdf.
  const TReprintOutput output = tag == 3 ? TReprintOutput::View : ToPdf ? TReprintOutput::Pdf : TReprintOutput::Printer;
  ReprintDocuments(this, db_, DocumentKindOf(kind_), HotelNo, from, to, edYear->value(), output);
}

// Hands the number of the double-clicked row to mnPrintClick through ViewNumber, which makes the
// view open without a question.
void TVoucherList::dbgrDblClick() {
  const int row = CurrentRow();
  if (row < 0) return;
  ViewNumber = qryList.value(row, qryList.fieldIndex(IssuedNumberField(kind_))).toInt();
  mnPrintClick(3);
}

void TVoucherList::mnModifyClick() {
  const int row = CurrentRow();
  if (row < 0) return;
  const bool invoices = kind_ == TIssuedKind::Invoices;
  const int id =
      qryList.value(row, qryList.fieldIndex(invoices ? QStringLiteral("invoice_id") : QStringLiteral("receipt_id")))
          .toInt();
  // The list is read again only when the correction window reports true; otherwise the grid and
  // its sums stay as they were.
  if (OpenDocumentCorrection(this, db_, invoices, cbxHotel->currentIndex() == 1 ? 2 : 1, id)) SetWhere();
}

void TVoucherList::mnPrintPrintClick() {
  // Choosing an output just records it for the next print; no document is printed here.
  ToPdf = false;
  mnPrintPrint->setChecked(true);
}

void TVoucherList::mnPrintPDFClick() {
  ToPdf = true;
  mnPrintPDF->setChecked(true);
}

// ---- exports, folders, files ----

void TVoucherList::mnExportXlsClick(int tag) {
  TXlsWorkbook wb;
  QString name;
  if (kind_ == TIssuedKind::OvernightTax) {
    BuildOvernightWorkbook(wb, qryList);
    name =
        MonthsExportName(QStringLiteral("ΤΕΛΟΣ ΔΙΑΜΟΝΗΣ "), {}, cbxFromMonth->currentText(), cbxToMonth->currentText());
  } else if (kind_ == TIssuedKind::Receipts) {
    // Commission is 0 unless an operator is chosen, so a list of all operators passes no
    // percentage to the workbook.
    BuildReceiptsWorkbook(wb, GatherDocuments(qryList, kind_), Commission);
    name = MonthsExportName(QStringLiteral("ΑΠΟΔΕΙΞΕΙΣ "), OperatorText(), cbxFromMonth->currentText(),
                            cbxToMonth->currentText());
  } else {
    const QVector<TListedDocument> docs = GatherDocuments(qryList, kind_);
    TInvoicesExport how;
    // The balance needs more than the rows: the operator's commission, the sending flag and the
    // payments. These are read now, from the operator in the box, which is why the action is
    // disabled while no operator is chosen.
    if (tag == 1) {
      const int op = dblcbTouroper->keyValue().value_or(0);
      const TOperatorTerms terms = ReadOperatorTerms(db_, op);
      how.balance = true;
      how.withSentColumn = terms.invoicesSend;
      how.commission = terms.commission;
      // The payments are those of the year of the first listed invoice, not of the year box. A
      // list starting on 3 May 2023 takes the payments of 2023; an empty list takes the current
      // year.
      const QDate firstIssued = docs.isEmpty() ? Today() : docs.front().issue_date;
      how.payments = ReadPayments(db_, op, firstIssued.year());
    }
    BuildInvoicesWorkbook(wb, docs, how);
    name = DatesExportName(tag == 1 ? QStringLiteral("ΙΣΟΖΥΓΙΟ ") : QStringLiteral("ΤΙΜΟΛΟΓΙΑ "), OperatorText(), docs);
  }
  TNavigator::SelectRow(dbgr, 0);
  SaveExportWorkbook(wb, SelectedFolder, name);
}

// Enabled only with an operator chosen, so the box's text is the operator's name, used for the
// statement and at the start of the file name.
void TVoucherList::mnStatementClick() {
  const QVector<TListedDocument> docs = GatherDocuments(qryList, kind_);
  TXlsWorkbook wb;
  BuildStatementWorkbook(wb, docs, dblcbTouroper->currentText());
  TNavigator::SelectRow(dbgr, 0);
  SaveExportWorkbook(wb, SelectedFolder, DatesExportName(dblcbTouroper->currentText() + QLatin1Char(' '), {}, docs));
}

void TVoucherList::mnExportSelectFolderClick() {
  const QString dir = Dialogs().directory(QStringLiteral("Επιλογή φακέλου"), SelectedFolder);
  // Cancelling gives an empty name, and the folder chosen before stays.
  if (!dir.isEmpty()) SelectedFolder = dir;
}

void TVoucherList::mnViewPDFXLSClick(int tag) {
  // PDF files are looked for in the hotel's own folder for this kind, set by cbxHotelSelect;
  // workbooks in the folder the user selected for exports.
  const QString file = tag == 1 ? Dialogs().openFileName(QStringLiteral("Ανοιγμα αρχείου PDF"), ExportFolder,
                                                         QStringLiteral("PDF αρχείο (*.pdf)"))
                                : Dialogs().openFileName(QStringLiteral("Ανοιγμα αρχείου Excel"), SelectedFolder,
                                                         QStringLiteral("Excel αρχείο (*.xls)"));
  if (!file.isEmpty()) Dialogs().openLocation(file);
}

void TVoucherList::ShowOther(TIssuedKind kind) {
  // The other list gets this window's parent as its owner, not this window, so the lists stand
  // beside each other. This one is not closed here.
  QWidget* owner = parentWidget();
  switch (kind) {
    case TIssuedKind::Receipts: ShowReceiptsList(owner, db_); break;
    case TIssuedKind::Invoices: ShowInvoicesList(owner, db_); break;
    case TIssuedKind::OvernightTax: ShowOvernightTaxList(owner, db_); break;
  }
}

// ---- invoices: presentations, sent marks, mail, balance ----

void TVoucherList::InvoicesFilter(int tag) {
  Loading = true;
  FilterMode = tag == 2 ? ipSent : tag == 3 ? ipUnsent : ipAll;
  (tag == 2 ? mnInvoicesViewSent : tag == 3 ? mnInvoicesViewUnsent : mnInvoicesViewAll)->setChecked(true);
  lbInvoicesView->setText(tag == 2   ? QStringLiteral("Απεσταλμένα τιμολόγια")
                          : tag == 3 ? QStringLiteral("Μή απεσταλμένα τιμολόγια")
                                     : QStringLiteral("Όλα τα τιμολόγια"));
  periodPickers_->setVisible(FilterMode == ipAll);
  cbSentDate->setVisible(FilterMode == ipSent);
  dtpSentDate->setVisible(FilterMode == ipSent);
  cbWithDates->setVisible(FilterMode == ipAll);
  yearBox_->setVisible(FilterMode != ipSent);
  // Each presentation starts with all operators. If the box was checked, its handler also disables
  // the balance, statement and sending entries.
  cbAllTouroper->setChecked(false);
  if (FilterMode == ipAll) {
    FromDate = FirstOfYear(ReportYear);
    ToDate = Today();
  } else if (FilterMode == ipSent) {
    cbWithDates->setChecked(true);
    SentDate = Today();
    dtpSentDate->setDate(SentDate);
    FromDate = ToDate = SentDate;
    // The day is offered but not applied at first, so all sent invoices appear until the user
    // checks the box.
    cbSentDate->setChecked(false);
    // Set here as well as in cbSentDateChange, because that handler does not run when the box was
    // already unchecked.
    dtpSentDate->setEnabled(false);
  }
  ShowPeriod();
  Loading = false;
  SetWhere();
}

void TVoucherList::mnSentInvoicesClick(int tag) {
  const bool mark = tag == 1;
  // In the sent presentation there is nothing left to mark, and in the unsent one nothing to
  // cancel, so the action ends without a question.
  if ((mark && FilterMode == ipSent) || (!mark && FilterMode == ipUnsent)) return;
  if (Dialogs().question(QStringLiteral("θέλετε να προχωρήσω;"), {TMsgButton::Yes, TMsgButton::No},
                         mark ? QStringLiteral("Μαρκάρισμα αποστολής")
                              : QStringLiteral("Ακύρωση μαρκαρίσματος αποστολής")) != TMsgButton::Yes)
    return;
  // The change covers the invoices that match the whole filter, not the selected row. The menu is
  // enabled only while an operator is chosen, so the filter is narrowed to that operator. In a
  // filtered presentation the changed invoices then leave the list when it is read again.
  MarkInvoicesSent(db_, Filter(), mark, Today());
  SetWhere();
}

// Relies on the menu being disabled without an operator, since TourOperId may still hold an
// earlier choice.
void TVoucherList::mnEmailCopyAddressClick() { QGuiApplication::clipboard()->setText(OperatorEmail(db_, TourOperId)); }

void TVoucherList::mnEmailCopySubjectClick() {
  // The subject is made from the loaded rows, so it should be copied while the list shows exactly
  // the invoices to be sent.
  QGuiApplication::clipboard()->setText(InvoicesEmailSubject(db_, HotelNo, qryList));
}

void TVoucherList::mnEmailOpenClientClick() {
  Dialogs().openLocation(
      OperatorMailLink(OperatorEmail(db_, TourOperId), InvoicesEmailSubject(db_, HotelNo, qryList), ProfileName));
}

void TVoucherList::mnViewInvoicesBalanceClick() {
  const bool byOperator = cbAllTouroper->isChecked();
  ShowMessage(InvoicesBalanceText(
      InvoicesBalance(db_, qryList, byOperator, byOperator ? dblcbTouroper->keyValue().value_or(0) : 0)));
}

// Sets the period from today's date: yesterday, today, the whole current month, or the year so
// far. On 14 March 2025 tag 3 gives 1 to 31 March, and any tag beyond 3 gives 1 January to 14
// March. The fields are set directly, and the pickers follow without running dtpFromDateChange.
void TVoucherList::popInvoicesViewTodayCurrMonthYear(int tag) {
  const QDate today = Today();
  switch (tag) {
    case 1: FromDate = ToDate = today.addDays(-1); break;
    case 2: FromDate = ToDate = today; break;
    case 3: FromDate = QDate(today.year(), today.month(), 1), ToDate = LastOfMonth(today); break;
    default: FromDate = FirstOfYear(today.year()), ToDate = today; break;
  }
  ShowPeriod();
  SetWhere();
}

// Takes the period from the issue date of the current row. For 14 February 2024 that is the day
// alone, 1 to 29 February, or 1 January to 31 December 2024; unlike the method above, the year
// here runs to its last day. Without a current row nothing changes.
void TVoucherList::popInvoicesViewDayMonthYear(int tag) {
  const auto issued = CurrentDate(QStringLiteral("issue_date"));
  if (!issued) return;
  const QDate d = *issued;
  switch (tag) {
    case 1: FromDate = ToDate = d; break;
    case 2: FromDate = QDate(d.year(), d.month(), 1), ToDate = LastOfMonth(d); break;
    default: FromDate = FirstOfYear(d.year()), ToDate = QDate(d.year(), 12, 31); break;
  }
  ShowPeriod();
  SetWhere();
}

// Moves one end of the period to the current row's issue date and pulls the other along if they
// would cross. With 1 to 30 June shown, 5 July as the start gives 5 July to 5 July, while 10 June
// as the start gives 10 to 30 June.
void TVoucherList::popSetFromToDateClick(int tag) {
  const auto issued = CurrentDate(QStringLiteral("issue_date"));
  if (!issued) return;
  const QDate d = *issued;
  if (tag == 1) {
    FromDate = d;
    if (ToDate < d) ToDate = d;
  } else {
    ToDate = d;
    if (FromDate > d) FromDate = d;
  }
  ShowPeriod();
  SetWhere();
}

// Narrows the sent invoices to the sent day of the current row. The picker and its check box
// change under Loading, so their handlers do not read the list, and the single read at the end
// sees both changes.
void TVoucherList::popInvoicesViewSentClick() {
  const auto sent = CurrentDate(QStringLiteral("sent_date"));
  if (!sent) return;
  SentDate = *sent;
  Loading = true;
  dtpSentDate->setDate(SentDate);
  cbSentDate->setChecked(true);
  // Needed even though cbSentDateChange does the same, since that handler does not run if the box
  // was checked before.
  dtpSentDate->setEnabled(true);
  Loading = false;
  SetWhere();
}
