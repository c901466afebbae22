#pragma once
// The rows of the e-mail tables that the address books, the stored subjects and templates and the
// sent-mail log edit, each with its record table (columns in schema order), so that reading,
// writing only what changed and the text limits come from one place.

#include "common/CodeSets.h"
#include "data/RecordTable.h"
#include "mail/EMailsCsv.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

// The books' names as the address-book window and the new-contact dialog write them.
QStringList AddressBookNames();
// The same books as the move dialog (and the sending window) write them.
QStringList AddressBookTargetNames();

struct TEMailContact {
  int email_id = 0;
  int book = abPersonal;
  QString name;
  QString email;
  QString note;
};

struct TEMailSubject {
  int subject_id = 0;
  QString subject;
};

struct TEMailTemplate {
  int template_id = 0;
  QString header;
  QString body;
};

const TRecordTable<TEMailContact>& EMailContactTable();
const TRecordTable<TEMailSubject>& EMailSubjectTable();
const TRecordTable<TEMailTemplate>& EMailTemplateTable();
