/*
 * Turns the list of guests in house into ages, names, an average age or a note on empty passports,
 * and shows or prints the result. Each function reads the rooms from the query with
 * ReadInHouseRooms and passes them to a formatter. Text lines go through ShowTextLines into the
 * memo window, while the average and the passport note are plain messages.
 */
#include "guests/frmGuestsNamesAge.h"

#include "common/GuestAges.h"
#include "guests/GuestLists.h"
#include "guests/OpenGuestLists.h"
#include "guests/OpenTextLines.h"
#include "kit/WidgetControls.h"
#include "platform/print/PrintFrame.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/WidgetModal.h"
#include "kit/WidgetPrinterButton.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

TfrmGuestsNamesAge::TfrmGuestsNamesAge(QWidget* parent) : TFormDialog(parent) {
  setObjectName(QStringLiteral("frmGuestsNamesAge"));
  setWindowTitle(QStringLiteral("Ονόματα / Ηλικίες πελατών"));
  resize(600, 500);
  auto* layout = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  cbPrintPDF = MakeCheckBox(this, QStringLiteral("cbPrintPDF"), QStringLiteral("PDF"));
  imgPrintArrivals = new TPrinterButton(QStringLiteral("imgPrintArrivals"), QStringLiteral("Εκτύπωση"), this);
  top->addStretch();
  top->addWidget(cbPrintPDF);
  top->addWidget(imgPrintArrivals);
  layout->addLayout(top);
  Memo1 = MakeMemo(this, QStringLiteral("Memo1"), true);
  Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  layout->addWidget(Memo1, 1);
  Connect(imgPrintArrivals, &QToolButton::clicked, this, [this] { imgPrintArrivalsClick(); });
}

void TfrmGuestsNamesAge::SetLines(const QStringList& lines) { Memo1->setPlainText(lines.join(u'\n')); }

// Printing takes its lines back from the memo. An empty memo gives one empty line and not an empty
// list.
QStringList TfrmGuestsNamesAge::Lines() const { return Memo1->toPlainText().split(u'\n'); }

void TfrmGuestsNamesAge::imgPrintArrivalsClick() {
  PrintLines(cbPrintPDF->isChecked(), PrintTitle, false, false, Lines());
}

void ShowTextLines(const QString& title, int width, const QString& caption, const QStringList& lines, QWidget* parent) {
  TfrmGuestsNamesAge w(parent);
  // title heads the printout and caption the window; the two are independent, as with GUESTSAGES
  // and its Greek caption.
  w.PrintTitle = title;
  // Only the width varies by list; the height stays as the constructor set it.
  w.resize(width, w.height());
  w.setWindowTitle(caption);
  w.SetLines(lines);
  ShowModal(w);
}

void ShowGuestAges(const DbQuery& list, QWidget* parent) {
  ShowTextLines(QStringLiteral("GUESTSAGES"), 420, QStringLiteral("Ηλικίες πελατών"), AgeLines(ReadInHouseRooms(list)),
                parent);
}

void ShowAverageAge(const DbQuery& list) {
  ShowMessage(AverageAgeMessage(AverageAge(Birthdays(ReadInHouseRooms(list)))));
}

void ShowGuestNames(const DbQuery& list, int tag, bool pdf, QWidget* parent) {
  const QStringList lines = NameLines(ReadInHouseRooms(list));
  // Tag 2 prints at once without a window, and any other tag opens the window. pdf counts only for
  // the direct print, since in the window the user decides with the PDF box.
  if (tag == 2) PrintLines(pdf, QStringLiteral("NamesAges"), false, false, lines);
  else ShowTextLines(QStringLiteral("GUESTSNAMES"), 880, QStringLiteral("Ονόματα πελατών"), lines, parent);
}

void ShowEmptyPassports(const DbQuery& list) { ShowMessage(EmptyPassportsMessage(ReadInHouseRooms(list))); }
