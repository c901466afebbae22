#pragma once
// The former guests' e-mail addresses as an Excel 97-2003 workbook: sheet "e-mails", titles
// "Όνομα πελάτη" and "e-mail" in bold on yellow, centred, then one row per guest with an address.

#include "guests/OldGuests.h"

#include <QList>
#include <QString>

// The file the save dialog offers: "emails.xls" in the working folder.
QString GuestEmailsDefaultFile();
// Writes the workbook of guests (names and addresses cut to 80 characters by ReadGuestEmails)
// to path, replacing the file. False with the reason in error when it cannot be written.
bool SaveGuestEmails(const QList<TGuestEmail>& guests, const QString& path, QString* error = nullptr);
