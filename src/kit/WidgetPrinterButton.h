#pragma once
// The one printer button: a picture of a printer that prints what its window shows when it is
// clicked. The picture is the desktop theme's printer icon ("printer", else "document-print");
// where no theme has one, a small printer drawn here stands in, so the button never shows
// blank. The hint says what gets printed ("Εκτύπωση αφίξεων").

#include <QToolButton>

class TPrinterButton : public QToolButton {
  Q_OBJECT
public:
  TPrinterButton(const QString& name, const QString& hint, QWidget* parent = nullptr);

  // The printer picture every printer button shows.
  static QIcon PrinterIcon();
};
