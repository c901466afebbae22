#pragma once
#include <QString>
#include <exception>
#include <stdexcept>

// Any failure of the database layer. The text is what the user reads: the server's or driver's
// own message, or ours in Greek where the layer knows what happened (a lost link, a lock
// conflict).
class DbError : public std::runtime_error {
public:
  DbError(const QString& text, QString nativeCode = {}, bool connectionLost = false, bool inDoubt = false,
          QString doubtMark = {})
      : std::runtime_error(text.toStdString()),
        text_(text),
        nativeCode_(std::move(nativeCode)),
        connectionLost_(connectionLost),
        inDoubt_(inDoubt),
        doubtMark_(std::move(doubtMark)) {}
  const QString& text() const { return text_; }
  const QString& nativeCode() const { return nativeCode_; }
  bool connectionLost() const { return connectionLost_; }
  // The change may or may not have been stored (its reply was lost and nobody could find out):
  // the text says so, and a caller must not call it "not done".
  bool inDoubt() const { return inDoubt_; }
  // The mark the transaction in doubt stored with itself (empty when none settles it): asked once
  // the server answers again (DbConnection::changeStored), it tells whether the change is there.
  const QString& doubtMark() const { return doubtMark_; }

private:
  QString text_;
  QString nativeCode_;
  bool connectionLost_;
  bool inDoubt_;
  QString doubtMark_;
};

// A deadlock (1213) or a lock wait that ran out (1205): another workstation held the rows at the
// same moment. The server rolled back the statement or the whole transaction; the work may be
// done again from its start.
inline bool IsLockConflict(const DbError& e) {
  return e.nativeCode() == QLatin1String("1213") || e.nativeCode() == QLatin1String("1205");
}

// What a failed operation tells the user: notDone ("Η διαγραφή δεν έγινε: ") before the error's
// text, unless the change is in doubt, whose text says so by itself.
inline QString DbFailureText(const QString& notDone, const DbError& e) {
  return e.inDoubt() ? e.text() : notDone + e.text();
}

// The same for a caller that catches any exception: only a database error can be in doubt.
inline QString DbFailureText(const QString& notDone, const std::exception& e) {
  if (const auto* db = dynamic_cast<const DbError*>(&e)) return DbFailureText(notDone, *db);
  return notDone + QString::fromUtf8(e.what());
}
