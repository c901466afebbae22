/*
 * Runs the bookings comparison when the window is shown and puts its lines into a memo that can be
 * copied whole. OpenBookingsCompare asks for the file, sets the form's inputs and shows it
 * modally; the inputs must be set first, because FormShow uses them at once.
 */
#include "plan/frmBookingsCompare.h"

#include "common/ParamsHotel.h"
#include "data/dmLumarin.h"
#include "kit/WidgetControls.h"
#include "plan/BookingsCompare.h"
#include "platform/ui/BusyCursor.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/WidgetModal.h"

#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QVBoxLayout>

TfrmBookingsCompare::TfrmBookingsCompare(DbConnection& db, QWidget* parent) : TFormDialog(parent), db_(db) {
  setObjectName(QStringLiteral("frmBookingsCompare"));
  setWindowTitle(QStringLiteral("Σύγκριση κρατήσεων"));
  auto* layout = new QVBoxLayout(this);
  auto* menu = new QMenuBar(this);
  mnCopyAll = menu->addAction(QStringLiteral("Αντιγραφή"));
  mnCopyAll->setObjectName(QStringLiteral("mnCopyAll"));
  layout->setMenuBar(menu);
  memLines = MakeMemo(this, QStringLiteral("memLines"), false);
  memLines->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  memLines->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  layout->addWidget(memLines);
  resize(900, 600);
  Connect(mnCopyAll, &QAction::triggered, this, [this] { mnCopyAllClick(); });
}

void TfrmBookingsCompare::FormShow() {
  memLines->clear();
  TCompareResult result;
  {
    // The inner scope ends the busy cursor before the message boxes below ask for the user's
    // attention.
    BusyCursor busy;
    result = CompareBookings(db_, XlsFileName, CompareBookingsYear, WithFilter);
  }
  for (const QString& m : result.messages) Dialogs().message(m, TMsgKind::Warning);
  memLines->setPlainText(result.lines.join(u'\n'));
}

void TfrmBookingsCompare::mnCopyAllClick() {
  // QPlainTextEdit copies only the selection, so everything is selected first, and it stays
  // selected.
  memLines->selectAll();
  memLines->copy();
}

void OpenBookingsCompare(QWidget* owner, bool withFilter) {
  const QString file =
      Dialogs().openFileName(QStringLiteral("Ξενοδοχείο"), QStringLiteral("."), QStringLiteral("xls αρχείο (*.xls)"));
  if (file.isEmpty()) return;
  TfrmBookingsCompare w(ProgramConnection(), owner);
  w.WithFilter = withFilter;
  // The ending is added only to a name that has none and does not exist as typed: "export" becomes
  // "export.xls", while an existing file called "export" keeps its own name.
  w.XlsFileName = QFileInfo(file).suffix().isEmpty() && !QFileInfo::exists(file) ? file + QStringLiteral(".xls")
                                                                                 : QFileInfo(file).absoluteFilePath();
  ShowModal(w);
}
