#pragma once
// "Προβολή προσφοράς πελάτη": the text of a guest offer with its cost analysis, in a fixed-pitch
// memo. The caller hands over the offer and its room type's name, then shows it modally.

#include "common/GuestRecords.h"
#include "kit/WidgetForm.h"

class QPlainTextEdit;

class TfrmGuestOfferView : public TFormDialog {
  Q_OBJECT
public:
  explicit TfrmGuestOfferView(QWidget* parent = nullptr);

  void SetData(const TGuestOffer& offer, const QString& roomTypeName);

  QPlainTextEdit* memOffer;

protected:
  void FormShow() override;

private:
  TGuestOffer offer_;
  QString roomTypeName_;
};
