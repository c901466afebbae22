/*
 * Writes the contacts of the address books, in bulk from a parsed CSV file or one at a time.
 * ImportEMails marks the entries the book already holds; ImportReport takes their number as inBook
 * and the other skip reasons from the TEMailsCsv. StoreNewContact wraps AddContact for a store
 * whose earlier commit may be in doubt, and shows the refusals that AddContact merely returns. The
 * import compares addresses within one book, AddContact across all of them.
 */
#include "mail/EMailsBook.h"

#include "common/Utf8.h"
#include "kit/RecordEditor.h"
#include "platform/db/DbQuery.h"
#include "platform/db/DbTransaction.h"
#include "platform/ui/Dialogs.h"

#include <QSet>

int ImportEMails(DbConnection& db, int book, QVector<TEMail>& entries) {
  int added = 0;
  RunInTransaction(db, [&] {
    // RunInTransaction may run this body again after a rollback, so the count starts over;
    // otherwise contacts of the rolled back run would be counted too.
    added = 0;
    DbQuery present(db, QStringLiteral("SELECT email FROM emails WHERE book = :book"));
    present.setInt(QStringLiteral("book"), book);
    present.open();
    QSet<QString> inBook;
    for (present.first(); !present.eof(); present.next()) inBook.insert(present.asText(QStringLiteral("email")));
    DbQuery insert(db, QStringLiteral("INSERT INTO emails ( book, name, email, note ) VALUES ( :book, :name, "
                                      ":email, :note )"));
    for (TEMail& e : entries) {
      // Skip is set afresh for each entry, either way. Addresses added here do not join inBook, so
      // two entries with one address would both be inserted; ParseEMailsCsv hands over one per
      // address.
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

QString ImportReport(const TEMailsCsv& csv, int added, int inBook) {
  QString text = added == 0   ? QStringLiteral("Δεν προστέθηκε καμία επαφή.")
                 : added == 1 ? QStringLiteral("Προστέθηκε 1 επαφή.")
                              : QStringLiteral("Προστέθηκαν %1 επαφές.").arg(added);
  // With 2 lines without an address and 1 address already in the book, skipped is 3 and the plural
  // line is followed by two reasons; counts of zero print nothing.
  const int skipped = csv.withoutAddress + csv.notAnAddress + csv.repeated + csv.beyondLimit + inBook;
  if (skipped == 0) return text;
  text += skipped == 1 ? QStringLiteral("\nΠαραλείφθηκε 1 γραμμή:")
                       : QStringLiteral("\nΠαραλείφθηκαν %1 γραμμές:").arg(skipped);
  const auto reason = [&text](int count, const QString& why) {
    // The reason goes in last, so a percent sign in an address taken from the file is not read as
    // a place marker by a further arg.
    if (count > 0) text += QStringLiteral("\n- %1 %2").arg(count).arg(why);
  };
  reason(csv.withoutAddress, QStringLiteral("χωρίς διεύθυνση email"));
  reason(csv.notAnAddress, QStringLiteral("με λάθος διεύθυνση email (π.χ. «%1»)").arg(csv.firstNotAnAddress));
  reason(inBook, QStringLiteral("με διεύθυνση που υπάρχει ήδη στον κατάλογο"));
  reason(csv.repeated, QStringLiteral("με διεύθυνση που επαναλαμβάνεται πιο κάτω στο αρχείο (μένει η τελευταία)"));
  reason(csv.beyondLimit, QStringLiteral("μετά τις πρώτες %1 (δεν διαβάστηκαν)").arg(MaxImportEntries));
  return text;
}

QString ContactRefusal(const TEMailContact& contact) {
  return contact.email.trimmed().isEmpty() ? MsgAddressMissing : QString();
}

QString AddContact(DbConnection& db, int book, const TEMailContact& contact, int* made) {
  if (const QString refusal = ContactRefusal(contact); !refusal.isEmpty()) return refusal;
  QString refusal;
  RunInTransaction(db, [&] {
    // A locking read: it sees what another workstation committed since this transaction began.
    // A second desk adding the same address at once either waits for this one and then finds
    // it, or, where both locked only a gap, meets a deadlock on its insert, is rolled back and
    // runs again (RunInTransaction), finding it then; the address is never added twice.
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
    if (made) *made = int(insert.lastInsertId());
  });
  return refusal;
}

bool StoreNewContact(DbConnection& db, int book, const TEMailContact& contact, TStoreInDoubt& stored) {
  QString refusal = ContactRefusal(contact);
  if (!refusal.isEmpty()) {
    ShowMessage(refusal);
    return false;
  }
  const TStoreInDoubt::TLook there = RowLook(QStringLiteral("emails"), QStringLiteral("email_id"));
  try {
    // The first function deals with a row left by an earlier attempt and returns false when that
    // row is gone; the second one does the insert through AddContact.
    stored.StoreOnce(
        db, there,
        [&](const QVariant& row) {
          // Told found only while its row is there still.
          if (!there(db, row)) return false;
          ShowMessage(TStoreInDoubt::FoundBefore);
          // The contact holds her first address: only another one's stands in the way.
          DbQuery other(db, QStringLiteral("SELECT email_id FROM emails WHERE email = :email AND email_id <> :id"));
          other.setText(QStringLiteral("email"), contact.email);
          other.setParam(QStringLiteral("id"), row);
          other.open();
          if (!other.isEmpty()) {
            ShowMessage(MsgAddressExists);
            // The user has been told above, so this only leaves the store; the catch below turns
            // it into false without a second message.
            throw TStoreInDoubt::Refused();
          }
          TRecordEditor<TEMailContact> editor(db, EMailContactTable(),
                                              TRecordLock{QStringLiteral("emails"), row.toInt(), {}});
          if (!editor.Lock()) throw TStoreInDoubt::Refused();
          if (!editor.Read(row)) return false;
          // Starting from the record as read keeps whatever else it holds; only name, email and
          // note are replaced.
          TEMailContact edited = editor.AsRead();
          edited.name = CutToChars(contact.name, ContactTextChars);
          edited.email = contact.email;
          edited.note = contact.note;
          editor.Write(edited);
          return true;
        },
        [&](QVariant& made) {
          int row = 0;
          try {
            refusal = AddContact(db, book, contact, &row);
          } catch (const DbError&) {
            // row is still 0 when the error came before the insert answered, and holds the new key
            // when it came later, at the commit. Passing it on in made tells which contact to look
            // for.
            made = row;
            throw;
          }
        },
        ShowMessage, QString());
  } catch (const TStoreInDoubt::Refused&) {
    return false;
  }
  // A refusal by AddContact is no exception: it arrives here as text after StoreOnce has returned,
  // and is shown once.
  if (!refusal.isEmpty()) ShowMessage(refusal);
  return refusal.isEmpty();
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
  // As with the UPDATE in MoveContact, a key that matches no row is no error to SQL; nothing
  // changes.
  q.execute();
}
