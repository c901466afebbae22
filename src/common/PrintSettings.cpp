/*
 * Collects the workstation's printer names and PDF folder; an empty folder becomes ".".
 */
#include "common/Printouts.h"

#include "common/UserSettings.h"

void UseWorkstationPrinters() {
  TPrinterSettings s;
  s.printerName = PrinterName;
  s.pdfPrinterName = PdfPrinterName;
  s.pdfFolder = BookingsFolder.isEmpty() ? QStringLiteral(".") : BookingsFolder;
  SetPrinterSettings(s);
}
