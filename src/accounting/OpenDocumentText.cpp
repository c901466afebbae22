#include "accounting/OpenDocumentText.h"

#include <stdexcept>

void ShowVoucherText(QWidget*, const TVoucherDocument&) { throw std::runtime_error("not built yet"); }
void ShowOvernightTaxText(QWidget*, const TOvernightVoucher&) { throw std::runtime_error("not built yet"); }
int ReprintDocuments(QWidget*, DbConnection&, TDocumentKind, int, int, int, int, TReprintOutput) {
  throw std::runtime_error("not built yet");
}
