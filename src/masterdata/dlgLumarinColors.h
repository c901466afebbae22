#pragma once
// "Χρώματα Lumarin": the hotels' colours and the colours and grid lines of the main window's day
// lists, the bookings list, the rooms list and the former-guests list. The "->" and "<-"
// buttons between the two colours of a row copy one onto the other; nothing is stored until OK,
// which stores every colour with WriteColors and tells that the windows take the new colours at
// the next start.

#include "masterdata/WidgetColorSettingsDialog.h"

class TdlgLumarinColors : public TColorSettingsDialog {
  Q_OBJECT
public:
  explicit TdlgLumarinColors(DbConnection& db, QWidget* parent = nullptr);
  // Stores the colours, closes with OK and tells that they apply from the next start.
  void btOkClick() override;

  // The copy buttons, "->" (left onto right) and "<-" (right onto left) of each pair:
  // btCopyNav/btCopyNav1 (the main window's navigators), btCopyArrivals/1, btCopyDepartures/1,
  // btCopyBookings/1, btCopyGuests/1, btCopyOldGuests/1 (odd and even rows).
  QPushButton* copyButton(const QString& name) const;
};
