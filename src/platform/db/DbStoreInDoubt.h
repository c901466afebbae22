#pragma once
// A store she was told is in doubt (its COMMIT went out and no answer came back), kept while she
// stays with what she typed, so that her next store of it first finds out whether the first one
// is there: never stored twice, never lost.
//
//   try { store(); } catch (const DbError& e) { doubt.Keep(e, idTheStoreMade); throw; }
//   ...
//   if (doubt.Kept()) doubt.Settle(db);
//   if (doubt.Found()) /* a change of the row of doubt.key() */; else /* new */

#include "platform/db/DbConnection.h"
#include "platform/db/DbError.h"

#include <QString>
#include <QVariant>

class TStoreInDoubt {
public:
  // Keeps what settles e when it is a doubt that carries its mark, with what the store knows of
  // itself (key: the row it made, the number it took); any other failure keeps nothing.
  void Keep(const DbError& e, QVariant key = {}) {
    if (e.inDoubt() && !e.doubtMark().isEmpty()) {
      mark_ = e.doubtMark();
      key_ = std::move(key);
      found_ = false;
    } else {
      Forget();
    }
  }
  void Forget() {
    mark_.clear();
    key_.clear();
    found_ = false;
  }
  bool Kept() const { return !mark_.isEmpty(); }
  const QVariant& key() const { return key_; }
  // Whether the store in doubt is there, asked of the server now; settled either way, the doubt
  // is gone. Throws DbError while the server cannot be asked, and the doubt stays kept.
  bool Stored(DbConnection& db) {
    const bool stored = db.changeStored(mark_);
    mark_.clear();
    found_ = stored;
    return stored;
  }
  // Settled stored: key() is what the first store made, until Forget(). Her next store of the
  // same record is a change of that, however often it fails.
  bool Found() const { return found_; }

  // Stored, for a store she asked for again: while the server cannot be asked, the DbError (in
  // doubt, with no mark of its own) says in her words that it is still not known and that the
  // store waits for the answer; the doubt stays kept and nothing is stored.
  bool Settle(DbConnection& db) {
    try {
      return Stored(db);
    } catch (const DbError& e) {
      throw DbError(StillInDoubt + u'\n' + e.text(), e.nativeCode(), e.connectionLost(), true);
    }
  }
  // Told when her store again found the first one stored and was made a change of it.
  static inline const QString FoundStored = QStringLiteral(
      "Η προηγούμενη αποθήκευση είχε γίνει: δεν αποθηκεύτηκε δεύτερη φορά. Ό,τι αλλάξατε μετά αποθηκεύτηκε σε "
      "αυτήν.");
  static inline const QString StillInDoubt = QStringLiteral(
      "Δεν είναι ακόμη γνωστό αν η προηγούμενη αποθήκευση έγινε: η βάση δεδομένων δεν απαντά. Για να μη γίνει "
      "δύο φορές, η αποθήκευση γίνεται μόνο αφού απαντήσει: δοκιμάστε ξανά σε λίγο.");

private:
  QString mark_;
  QVariant key_;
  bool found_ = false;
};
