/*
 * Holds the address books' names and the record tables that tie the fields of the mail structs to
 * database columns, with their text limits. Each table is built at the first call and lives until
 * the program ends, so callers may keep the reference.
 */
#include "mail/MailTables.h"

// A name's place in the list is the book's number: the new-contact dialog looks its caption up by
// Book. Reordering the names would mislabel stored contacts.
QStringList AddressBookNames() {
  return {QStringLiteral("Προσωπικός"), QStringLiteral("T.O."), QStringLiteral("VIP"), QStringLiteral("Πελάτες")};
}

// Keeps the order of AddressBookNames, since the move dialog takes the chosen place as the book's
// number.
QStringList AddressBookTargetNames() {
  return {QStringLiteral("Προσωπικό"), QStringLiteral("T.O."), QStringLiteral("VIP"), QStringLiteral("Πελατών")};
}

const TRecordTable<TEMailContact>& EMailContactTable() {
  static const TRecordTable<TEMailContact> t{
      QStringLiteral("emails"),
      {{QStringLiteral("email_id"), &TEMailContact::email_id, 0, cfKey | cfAssigned},
       {QStringLiteral("book"), &TEMailContact::book},
       {QStringLiteral("name"), &TEMailContact::name, ContactTextChars},
       {QStringLiteral("email"), &TEMailContact::email, ContactTextChars},
       {QStringLiteral("note"), &TEMailContact::note, 65535, cfBytes}}};
  return t;
}

const TRecordTable<TEMailSubject>& EMailSubjectTable() {
  static const TRecordTable<TEMailSubject> t{
      QStringLiteral("email_subjects"),
      {{QStringLiteral("subject_id"), &TEMailSubject::subject_id, 0, cfKey | cfAssigned},
       {QStringLiteral("subject"), &TEMailSubject::subject, 65535, cfBytes}}};
  return t;
}

const TRecordTable<TEMailTemplate>& EMailTemplateTable() {
  static const TRecordTable<TEMailTemplate> t{
      QStringLiteral("email_templates"),
      {{QStringLiteral("template_id"), &TEMailTemplate::template_id, 0, cfKey | cfAssigned},
       {QStringLiteral("header"), &TEMailTemplate::header, 65535, cfBytes},
       {QStringLiteral("body"), &TEMailTemplate::body, 16777215, cfBytes}}};
  return t;
}
