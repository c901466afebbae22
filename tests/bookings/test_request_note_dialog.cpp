// The request and note dialog changes only those two fields of its copy, trimmed and kept to
// 160 bytes at whole characters; "X" empties an edit.
#include "bookings/OpenBookingModifyReqNote.h"
#include "bookings/frmBookingModifyReqNote.h"
#include "platform/ui/WidgetModal.h"
#include "kit/WidgetTextEdit.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <gtest/gtest.h>

TEST(RequestNoteDialog, StoresTrimmedTextsAndKeepsEveryOtherField) {
  TBooking b;
  b.booking_number = "B100725";
  b.lead_name = "Παπαδόπουλος Γιώργος";
  b.note = "ΠΑΛΙΑ";
  b.request = "ΘΕΑ";
  TfrmBookingModifyReqNote d;
  d.SetData(b);
  EXPECT_EQ(d.edNote->text(), "ΠΑΛΙΑ");
  EXPECT_EQ(d.edRequest->maxLength(), 80);
  d.lbResetRequest->click();
  EXPECT_TRUE(d.edRequest->text().isEmpty());
  // 78 euro signs of three bytes each (234 bytes): trimmed, and whole within the column's 160
  // characters.
  d.edNote->setText(QString(" ") + QString(78, QChar(0x20AC)) + " ");
  d.btnOK->click();
  EXPECT_EQ(d.result(), QDialog::Accepted);
  TBooking out;
  d.GetData(out);
  EXPECT_EQ(out.note, QString(78, QChar(0x20AC)));
  EXPECT_EQ(out.request, "");
  EXPECT_EQ(out.booking_number, "B100725");
  EXPECT_EQ(out.lead_name, "Παπαδόπουλος Γιώργος");
}

// Through the opener's function: typed texts reach the booking only by "Αλλαγή"; closing the
// dialog otherwise leaves the booking as it was.
TEST(RequestNoteDialog, OnlyAlagiStoresTheTexts) {
  TBooking b;
  b.request = "ΘΕΑ";
  b.note = "ΠΑΛΙΑ";
  for (const bool confirm : {false, true}) {
    SCOPED_TRACE(confirm);
    TBooking edited = b;
    SetModalHandler([&](QDialog& d) {
      auto& w = static_cast<TfrmBookingModifyReqNote&>(d);
      w.show();
      EXPECT_EQ(w.focusWidget(), w.edRequest);
      w.edRequest->setText("  ΘΑΛΑΣΣΑ ");
      w.lbResetNote->click();
      if (confirm) w.btnOK->click();
      return confirm ? w.result() : int(QDialog::Rejected);
    });
    EXPECT_EQ(EditRequestAndNote(nullptr, edited), confirm);
    SetModalHandler({});
    EXPECT_EQ(edited.request, confirm ? "ΘΑΛΑΣΣΑ" : "ΘΕΑ");
    EXPECT_EQ(edited.note, confirm ? "" : "ΠΑΛΙΑ");
  }
}
