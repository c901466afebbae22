/*
 * Shows a guest offer as text in a memo; SetData only stores the offer and room type name, and
 * FormShow builds the text from them, so SetData has to come before the dialog is shown.
 */
#include "guests/frmGuestOfferView.h"

#include "guests/GuestOffers.h"
#include "kit/WidgetControls.h"

#include <QPlainTextEdit>
#include <QVBoxLayout>

TfrmGuestOfferView::TfrmGuestOfferView(QWidget* parent) : TFormDialog(parent) {
  setObjectName(QStringLiteral("frmGuestOfferView"));
  setWindowTitle(QStringLiteral("Προβολή προσφοράς πελάτη"));
  resize(520, 640);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  memOffer = MakeMemo(this, QStringLiteral("memOffer"), true);
  layout->addWidget(memOffer);
}

void TfrmGuestOfferView::SetData(const TGuestOffer& offer, const QString& roomTypeName) {
  offer_ = offer;
  roomTypeName_ = roomTypeName;
}

void TfrmGuestOfferView::FormShow() {
  memOffer->clear();
  memOffer->setPlainText(GuestOfferTextLines(offer_, roomTypeName_).join(u'\n'));
}
