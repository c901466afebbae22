#pragma once
// The documents being issued, shared by the document windows (which fill them) and the
// printouts (which print them): the receipt or invoice with up to 20 lines and its customer,
// the stay-tax receipt, and their overbooking twins; and the logo and signature pictures that
// documents carry.

#include "common/DocumentRecords.h"
#include "common/TourOperRecord.h"
#include "common/OneBased.h"

#include <QImage>
#include <QString>

inline constexpr int MaxVoucherLines = 20;

extern TTourOper VoucherTourOper;                                  // customer of an invoice
extern OneBased<TVoucherLine, MaxVoucherLines> VoucherLines;       // lines 1..VoucherLineCount
extern int VoucherLineCount;                                       // 1..20, for both line sets
extern TOvernightVoucher OvernightVoucher;
extern TTourOper OverbookTourOper;
extern OneBased<TVoucherLine, MaxVoucherLines> OverbookVoucherLines;
extern TOvernightVoucher OverbookOvernightVoucher;

// "logo.png" and "sign.png" of the working folder, drawn at natural size (one picture pixel on
// one printer dot). A missing or unreadable file leaves its picture null: documents then print
// without it.
extern QImage LogoPicture;
extern QImage SignPicture;
void LoadDocumentPictures(const QString& folder = QStringLiteral("."));
void FreeDocumentPictures();
