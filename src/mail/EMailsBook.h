#pragma once
// The address books (table emails): adding, changing, moving and deleting contacts, and the
// import of the addresses of a CSV file (EMailsCsv.h) into one book.

#include "mail/EMailsCsv.h"
#include "mail/MailTables.h"
#include "platform/db/DbConnection.h"
#include "platform/db/DbStoreInDoubt.h"

#include <QString>
#include <QStringList>
#include <QVector>

inline const QString MsgAddressExists = QStringLiteral("Υπάρχει ίδη στον κατάλογο!");
inline const QString MsgAddressMissing = QStringLiteral("Γράψτε τη διεύθυνση email της επαφής.");

// Marks the entries whose address stands in book and adds the others to it, all in one
// transaction (a failure adds none). Returns the contacts added.
int ImportEMails(DbConnection& db, int book, QVector<TEMail>& entries);
// The one message that ends an import: how many contacts were added, how many lines were
// skipped and why (the file's reasons, and inBook addresses that the book held already).
QString ImportReport(const TEMailsCsv& csv, int added, int inBook);

// Adds a contact to book. Returns why it was refused (no address, or the address stands in any
// book), or an empty text when added. Two workstations adding one address at once add it once.
// made (when given) gets the contact's key as soon as its insert answered, also when the commit
// that follows is in doubt.
QString AddContact(DbConnection& db, int book, const TEMailContact& contact, int* made = nullptr);
// Stores the new contact of a dialog that stays open until it is stored, the one way
// (TStoreInDoubt::StoreOnce): added as AddContact adds it, or, once a store of it in doubt is
// known to be there, what she typed since written into that contact under its lock; nothing is
// added twice. True when stored; a refusal is told. Errors reach the caller (a row found and
// deleted since: TStoreInDoubt::RowGone, her record left to her).
bool StoreNewContact(DbConnection& db, int book, const TEMailContact& contact, TStoreInDoubt& stored);
// Why a contact's address may not be stored, or an empty text.
QString ContactRefusal(const TEMailContact& contact);
// Moves the contact to book.
void MoveContact(DbConnection& db, int emailId, int book);
// Deletes the contact.
void DeleteContact(DbConnection& db, int emailId);
