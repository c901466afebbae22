#pragma once
// The frame of the three lists of issued documents (receipts, invoices, stay-tax receipts) of
// either hotel: hotel, operator and period filters, totals, count, reprints, withdrawal of the
// last document, .xls exports, folders and links to the other two lists. One class serves the
// three; what only the invoices have (presentations, sent marks, mail, balance, their exports)
// is switched on by the kind. Each list is one kept window for the run, shown modeless: its
// filters are reset at every showing, the chosen export folder lasts until then.

#include "accounting/IssuedDocuments.h"
#include "kit/WidgetForm.h"
#include "platform/db/DbQuery.h"

#include <QDate>
#include <optional>

class DbTableModel;
class QAction;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QSpinBox;
class QTableView;
class TLookupCombo;
class TNavigator;

class TVoucherList : public TFormDialog {
  Q_OBJECT
public:
  TVoucherList(TIssuedKind kind, DbConnection& db, QWidget* parent);

  TIssuedKind Kind() const { return kind_; }

  // Filter bar.
  QComboBox* cbxHotel;
  QCheckBox* cbAllTouroper = nullptr;
  TLookupCombo* dblcbTouroper = nullptr;
  QLabel* lbCommission = nullptr;
  QCheckBox* cbWithDates;
  QSpinBox* edYear;
  QComboBox* cbxFromMonth = nullptr;
  QComboBox* cbxToMonth = nullptr;
  QDateEdit* dtpFromDate = nullptr;
  QDateEdit* dtpToDate = nullptr;
  QPushButton* btSummary;
  QLineEdit* edNet = nullptr;
  QLineEdit* edVAT = nullptr;
  QLineEdit* edGross = nullptr;
  QLineEdit* CalcEdit1;
  TNavigator* dbnav;
  QTableView* dbgr;
  // Invoices only.
  QLabel* lbInvoicesView = nullptr;
  QCheckBox* cbSentDate = nullptr;
  QDateEdit* dtpSentDate = nullptr;
  QCheckBox* cbActiveTourOper = nullptr;

  // Menu.
  QAction* mnPrintOne;
  QAction* mnPrintMany;
  QAction* mnPrintPrint;
  QAction* mnPrintPDF;
  QAction* mnViewOne;
  QAction* mnViewQuant;
  QAction* mnViewPDF;
  QAction* mnViewXLS;
  QAction* mnModify = nullptr;
  QAction* mnDeleteLast;
  QAction* mnExportXls;
  QAction* mnExportSelectFolder;
  QAction* mnLinkFirst;   // the first of the other two lists
  QAction* mnLinkSecond;  // the second
  QAction* mnLumarin;
  QAction* mnInvoicesViewAll = nullptr;
  QAction* mnInvoicesViewSent = nullptr;
  QAction* mnInvoicesViewUnsent = nullptr;
  QAction* mnViewInvoicesBalance = nullptr;
  QAction* mnExportBalance = nullptr;
  QAction* mnStatement = nullptr;
  QMenu* mnSentInvoices = nullptr;
  QAction* mnSentInvoicesMark = nullptr;
  QAction* mnSentInvoicesCancel = nullptr;
  QAction* mnEmailCopyAddress = nullptr;
  QAction* mnEmailCopySubject = nullptr;
  QAction* mnEmailOpenClient = nullptr;
  QMenu* popInvoicesAll = nullptr;
  QMenu* popInvoicesSent = nullptr;

  DbQuery qryList;

  // Window state.
  int HotelNo = 1;
  int TourOperId = 0;
  int Commission = 0;
  int ReportYear = 0;
  int FromMonth = 0;
  int ToMonth = 11;
  QDate FromDate;
  QDate ToDate;
  QDate SentDate;
  QString ExportFolder;
  QString SelectedFolder;
  bool ToPdf = false;
  int ViewNumber = 0;  // the number a double click hands to the view
  int FilterMode = ipAll;
  bool Loading = false;

  // Handlers.
  void cbxHotelSelect();
  void cbAllTouroperChange();
  void dblcbTouroperSelect();
  void cbActiveTourOperChange();
  void cbWithDatesChange();
  void edYearChange();
  void cbxFromMonthChange();
  void cbxToMonthChange();
  void dtpFromDateChange();
  void dtpSentDateChange();
  void cbSentDateChange();
  void SetWhere();
  void btSummaryClick();
  void mnViewQuantClick();
  void mnDeleteLastClick();
  void mnPrintClick(int tag);
  void dbgrDblClick();
  void mnModifyClick();
  void mnPrintPrintClick();
  void mnPrintPDFClick();
  void mnExportXlsClick(int tag);
  void mnStatementClick();
  void mnExportSelectFolderClick();
  void mnViewPDFXLSClick(int tag);
  void InvoicesFilter(int tag);
  void mnSentInvoicesClick(int tag);
  void mnEmailCopyAddressClick();
  void mnEmailCopySubjectClick();
  void mnEmailOpenClientClick();
  void mnViewInvoicesBalanceClick();
  void popInvoicesViewTodayCurrMonthYear(int tag);
  void popInvoicesViewDayMonthYear(int tag);
  void popSetFromToDateClick(int tag);
  void popInvoicesViewSentClick();

  // The filter as the controls and the state set it.
  TIssuedFilter Filter() const;

protected:
  void FormShow() override;
  void FormClose() override;

private:
  void BuildMenu();
  void BuildFilterBar();
  void BuildGrid();
  void SetMonthDates();
  void ShowPeriod();
  void ReloadOperators();
  void ClearSums();
  int CurrentRow() const;
  // The date in a field of the current row; nothing without one.
  std::optional<QDate> CurrentDate(const QString& field) const;
  QString OperatorText() const;
  void ShowOther(TIssuedKind kind);

  TIssuedKind kind_;
  DbConnection& db_;
  DbTableModel* model_;
  QWidget* periodPickers_ = nullptr;
  QWidget* yearBox_ = nullptr;
};
