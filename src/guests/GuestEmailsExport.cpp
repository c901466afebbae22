/*
 * Builds a one-sheet workbook in memory from the guest list and writes it to disk in a single step
 * at the end, passing on the writer's result and reason.
 */
#include "guests/GuestEmailsExport.h"

#include "platform/xls/XlsWriter.h"

#include <QDir>

QString GuestEmailsDefaultFile() { return QDir::current().filePath(QStringLiteral("emails.xls")); }

bool SaveGuestEmails(const QList<TGuestEmail>& guests, const QString& path, QString* error) {
  TXlsWorkbook book;
  book.SetDefaultFont(QStringLiteral("Calibri"), 11);
  TXlsSheet& sheet = book.AddSheet(QStringLiteral("e-mails"));
  sheet.SetColumnWidth(0, 40);
  sheet.SetColumnWidth(1, 60);
  const TXlsStyle title = TXlsStyle().Bold().Fill(QColor(255, 255, 0)).Align(TXlsAlign::Centre);
  sheet.WriteText(0, 0, QStringLiteral("Όνομα πελάτη"), title);
  sheet.WriteText(0, 1, QStringLiteral("e-mail"), title);
  // Row 0 holds the titles, so guests start at row 1; an empty list still gives a workbook with
  // its titles.
  int row = 1;
  for (const TGuestEmail& g : guests) {
    sheet.WriteText(row, 0, g.name);
    sheet.WriteText(row, 1, g.email);
    ++row;
  }
  return book.Save(path, error);
}
