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

// "logo.png" and "sign.png" of the working folder, drawn at natural size (one picture pixel on
// one printer dot). A missing or unreadable file leaves its picture null: documents then print
// without it.
extern QImage LogoPicture;
extern QImage SignPicture;
void LoadDocumentPictures(const QString& folder = QStringLiteral("."));
void FreeDocumentPictures();
