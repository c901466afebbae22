#pragma once
// A receipt or invoice of services being issued, as the window that fills it hands it to its
// printout; and the logo and signature pictures that documents carry.

#include "common/DocumentRecords.h"
#include "common/TourOperRecord.h"
#include "common/OneBased.h"

#include <QImage>
#include <QString>

inline constexpr int MaxVoucherLines = 20;

// One document: the group's own, or the partner hotel's invoice of a stay moved there. Each
// window that issues or reprints a document builds its own; none is shared.
struct TVoucherDocument {
  TTourOper VoucherTourOper;                             // customer of an invoice
  OneBased<TVoucherLine, MaxVoucherLines> VoucherLines;  // lines 1..VoucherLineCount
  int VoucherLineCount = 0;                              // 1..20 when printed
  TOvernightVoucher OvernightVoucher;                    // printed inside a receipt
};

// The VAT rates a receipt's or an invoice's headings and VAT analysis name, in tenths of a
// percent (130: 13 %): the rates the document was issued with, not today's parameters.
struct TDocumentVatRates {
  int rooms = 0;
  int food = 0;
};
// For each part (accommodation, board): the rate stored with the document's lines when they all
// hold the same. A document issued before the rates were stored with it (or whose lines differ)
// shows the rate worked out from its stored net and VAT: a whole percent of the parameter's
// range (0..50) that gives back every line's VAT within the half cent the line was rounded by
// (when several do, the current parameter if it is among them, else the one nearest the part's
// VAT to its net); where none does, the part's VAT to its net to a tenth of a percent. Only a
// part of zero net, where nothing can be worked out, shows the current parameter (VATRooms,
// VATFood).
TDocumentVatRates DocumentVatRates(const TVoucherDocument& document);
// A rate as a document shows it: "13", or "6,5" with the workstation's decimal separator.
QString VatRateText(int tenths);

// "logo.png" and "sign.png" of the working folder, drawn at natural size (one picture pixel on
// one printer dot). A missing or unreadable file leaves its picture null: documents then print
// without it.
extern QImage LogoPicture;
extern QImage SignPicture;
void LoadDocumentPictures(const QString& folder = QStringLiteral("."));
void FreeDocumentPictures();
