#include "mail/EMailsBook.h"

#include "common/Utf8.h"
#include "platform/db/DbQuery.h"
#include "platform/db/DbTransaction.h"

#include <QSet>

int ImportEMails(DbConnection& db, int book, QVector<TEMail>& entries) {
  int added = 0;
  RunInTransaction(db, [&] {
    DbQuery present(db, QStringLiteral("SELECT email FROM emails WHERE book = :book"));
    present.setInt(QStringLiteral("book"), book);
    present.open();
    QSet<QString> inBook;
    for (present.first(); !present.eof(); present.next()) inBook.insert(present.asText(QStringLiteral("email")));
    DbQuery insert(db, QStringLiteral("INSERT INTO emails ( book, name, email, note ) VALUES ( :book, :name, "
                                      ":email, :note )"));
    for (TEMail& e : entries) {
      e.Skip = inBook.contains(e.Email);
      if (e.Skip) continue;
      insert.setInt(QStringLiteral("book"), book);
      insert.setText(QStringLiteral("name"), e.Name);
      insert.setText(QStringLiteral("email"), e.Email);
      insert.setText(QStringLiteral("note"), QString());
      insert.execute();
      ++added;
    }
  });
  return added;
}

QString ContactRefusal(const TEMailContact& contact) {
  return contact.email.trimmed().isEmpty() ? MsgAddressMissing : QString();
}

QString AddContact(DbConnection& db, int book, const TEMailContact& contact) {
  if (const QString refusal = ContactRefusal(contact); !refusal.isEmpty()) return refusal;
  QString refusal;
  RunInTransaction(db, [&] {
    // A locking read: it sees what another workstation committed since this transaction began.
    // A second desk adding the same address at once either waits for this one and then finds
    // it, or, where both locked only a gap, gets the server's deadlock error on its insert,
    // which is shown; the address is never added twice.
    DbQuery check(db, QStringLiteral("SELECT email_id FROM emails WHERE email = :email FOR UPDATE"));
    check.setText(QStringLiteral("email"), contact.email);
    check.open();
    if (!check.isEmpty()) {
      refusal = MsgAddressExists;
      return;
    }
    DbQuery insert(db, QStringLiteral("INSERT INTO emails ( book, name, email, note ) VALUES ( :book, :name, "
                                      ":email, :note )"));
    insert.setInt(QStringLiteral("book"), book);
    insert.setText(QStringLiteral("name"), CutToChars(contact.name, ContactTextChars));
    insert.setText(QStringLiteral("email"), contact.email);
    insert.setText(QStringLiteral("note"), contact.note);
    insert.execute();
  });
  return refusal;
}

void MoveContact(DbConnection& db, int emailId, int book) {
  DbQuery q(db, QStringLiteral("UPDATE emails SET book = :book WHERE email_id = :email_id"));
  q.setInt(QStringLiteral("book"), book);
  q.setInt(QStringLiteral("email_id"), emailId);
  q.execute();
}

void DeleteContact(DbConnection& db, int emailId) {
  DbQuery q(db, QStringLiteral("DELETE FROM emails WHERE email_id = :email_id"));
  q.setInt(QStringLiteral("email_id"), emailId);
  q.execute();
}
