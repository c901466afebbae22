/*
 * Shows the bookings that share a booking number as one text sheet, which can be mailed or
 * printed. SetData keeps the operator's name and the number; FormShow reads the group from the
 * database and writes the sheet, which both buttons then use as their source.
 */
#include "bookings/frmBookingViewGroup.h"

#include "bookings/BookingSheet.h"
#include "kit/WidgetControls.h"
#include "platform/print/PrintFrame.h"
#include "mail/OpenEMailSend.h"
#include "platform/ui/ErrorGuard.h"
#include "kit/WidgetPrinterButton.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

TfrmBookingViewGroup::TfrmBookingViewGroup(DbConnection& db, QWidget* parent) : TFormDialog(parent), db_(db) {
  setObjectName(QStringLiteral("frmBookingViewGroup"));
  setWindowTitle(QStringLiteral("Προβολή ομάδας"));
  resize(520, 600);
  auto* layout = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  layout->addLayout(top);
  // The group's sheet goes out as the message; the recipient is typed or picked there.
  imgEMail =
      MakeToolButton(this, QStringLiteral("imgEMail"), QStringLiteral("e-mail"), QStringLiteral("Αποστολή με e-mail"));
  Connect(imgEMail, &QToolButton::clicked, this,
          [this] { OpenEMailSend(this, db_, {}, memData->toPlainText().split(u'\n')); });
  imgPrinter = new TPrinterButton(QStringLiteral("imgPrinter"), QStringLiteral("Εκτύπωση ομάδας"), this);
  top->addWidget(imgEMail);
  top->addWidget(imgPrinter);
  top->addStretch();
  memData = MakeMemo(this, QStringLiteral("memData"), true);
  layout->addWidget(memData);
  // There is no PDF choice here, so the first argument, which the single booking's dialog takes
  // from its check box, is fixed to false.
  Connect(imgPrinter, &QToolButton::clicked, this, [this] {
    PrintLines(false, QStringLiteral("Booking Group View"), false, false, memData->toPlainText().split(u'\n'));
  });
}

// The last argument is accepted but left unnamed, so it has no effect on the sheet.
void TfrmBookingViewGroup::SetData(const QString& tourOperName, const QString& bookingNumber, bool) {
  tourOperName_ = tourOperName;
  bookingNumber_ = bookingNumber;
}

// Queries on every showing, so reopening the dialog picks up changes made to the group meanwhile.
void TfrmBookingViewGroup::FormShow() {
  memData->clear();
  memData->setPlainText(GroupSheetLines(tourOperName_, ReadGroupBookings(db_, bookingNumber_)).join(u'\n'));
}
