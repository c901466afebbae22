#pragma once
// A store she was told is in doubt (its COMMIT went out and no answer came back), kept while she
// stays with what she typed, so that her next store of it first finds out whether the first one
// is there: never stored twice, never lost.
//
//   doubt.StoreOnce(db, RowLook(table, keyColumn), writeOver, insert, ShowMessage);  // her store
//   doubt.SettleLettingGo(db, ShowMessage);  // her way out of the record: what the server holds

#include "platform/db/DbConnection.h"
#include "platform/db/DbError.h"

#include <QString>
#include <QVariant>
#include <functional>

class TStoreInDoubt {
public:
  // Keeps what settles e when it is a doubt that carries its mark, with what the store knows of
  // itself (key: the row it made, the number it took); any other failure keeps nothing. A doubt
  // kept, thrown again while it could not be settled, stays as it was kept.
  void Keep(const DbError& e, QVariant key = {}) {
    if (Kept() && e.doubtMark() == mark_) return;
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
  // What the store in doubt knew of itself; it stays once the doubt is settled, for the store
  // that follows.
  const QVariant& key() const { return key_; }
  // Settled stored: key() is what the first store made, until Forget() or another doubt kept. Her
  // next store of the same record is a change of that, however often it fails.
  bool Found() const { return found_; }
  // Whether the store in doubt is there, asked of the server now; settled either way, the mark is
  // let go. While the server cannot be asked the doubt stays kept, and what is thrown is a doubt
  // too (DbFailureText never calls it "not done"): the store before may be there, and nothing was
  // written again.
  // A mark swept before it was asked for cannot tell any more: the doubt is let go, thrown as one
  // that nothing settles (told so; nothing is stored again until she stores it again).
  bool Stored(DbConnection& db) {
    bool stored = false;
    try {
      stored = db.changeStored(mark_);
    } catch (const DbError& e) {
      if (e.inDoubt() && e.doubtMark().isEmpty()) {
        Forget();
        throw;
      }
      throw DbError(StillInDoubt + u'\n' + e.text(), e.nativeCode(), e.connectionLost(), true, mark_);
    }
    mark_.clear();
    found_ = stored;
    return stored;
  }
  // Before the next store of the record: a doubt kept is settled. True when the record is known
  // to be there (Found()). Throws as Stored does.
  bool Settle(DbConnection& db) {
    if (Kept()) Stored(db);
    return found_;
  }
  // A doubt kept is settled and told says what was found. True when the store in doubt is
  // there; false when it is not, or when nothing was in doubt. Throws as Stored does.
  bool SettleTelling(DbConnection& db, const std::function<void(const QString&)>& told) {
    if (!Kept()) return false;
    const bool stored = Stored(db);
    told(stored ? FoundBefore : NotFoundBefore);
    return stored;
  }

  // How the row a store made is looked for as it is now: true while it is there (key: what the
  // store knew of itself). Given with every store, kept for the way out of the record.
  using TLook = std::function<bool(DbConnection& db, const QVariant& key)>;
  // What she is told of a row found there as she lets it go (FoundLetGo when none).
  using TFoundSaid = std::function<QString(const QVariant& key)>;

  // A record she lets go (a cancel, a close) while a store of it is in doubt, or found and not
  // yet written over (a write over it that failed): the server is asked what it holds now and she
  // is told: the row the store made there (foundSaid), there once and deleted since, or never
  // stored. Let go either way; true when the row is there (key() the row it made). Throws as
  // Stored does, and while the row found cannot be looked at: the doubt, or the record found,
  // stays kept.
  bool SettleLettingGo(DbConnection& db, const std::function<void(const QString&)>& told,
                       const TFoundSaid& foundSaid = {}) {
    if (!Kept() && !found_) return false;
    if (!found_ && !Stored(db)) {
      Forget();
      told(NotFoundLetGo);
      return false;
    }
    bool there = true;
    try {
      if (look_) there = look_(db, key_);
    } catch (const DbError& e) {
      throw DbError(FoundNotLooked + u'\n' + e.text(), e.nativeCode(), e.connectionLost());
    }
    mark_.clear();
    found_ = false;
    told(!there ? GoneLetGo : foundSaid ? foundSaid(key_) : FoundLetGo);
    return there;
  }

  // Her store of a record kept in doubt (or of a new one), made the one way: a doubt kept is
  // settled first (throws as Stored does: nothing written); found, her record is written over the
  // row the first store made (writeOver(key): false when that row is not there any more, then
  // thrown as gone, her record left to her and the doubt let go); not found, it is inserted
  // (insert(made): made is what the store made, set as soon as known), and an insert told in
  // doubt is kept with it. A write over that fails leaves the record found, so asked again it
  // goes over the same row, and a way out of it looks at that row (there). told hears what was
  // found: foundSaid once it went over the row found (none when empty: the caller says it in its
  // own words). True when it went over the row found. A writeOver refused throws Refused.
  bool StoreOnce(DbConnection& db, const TLook& there, const std::function<bool(const QVariant& key)>& writeOver,
                 const std::function<void(QVariant& made)>& insert, const std::function<void(const QString&)>& told,
                 const QString& foundSaid = FoundStored) {
    look_ = there;
    if (Kept() && !Stored(db) && told) told(NotFoundBefore);
    if (found_) {
      if (!writeOver(key_)) {
        Forget();
        throw DbError(RowGone);
      }
      Forget();
      if (told && !foundSaid.isEmpty()) told(foundSaid);
      return true;
    }
    Forget();
    QVariant made;
    try {
      insert(made);
    } catch (const DbError& e) {
      Keep(e, made);
      throw;
    }
    return false;
  }

  // Thrown by a writeOver that was refused and told why (the row found held by another desk):
  // nothing written, and the record stays found, for her next store.
  struct Refused {};

  // What a store in doubt was found to be, told when it is settled: the words each begins with.
  static inline const QString FoundPrefix =
      QStringLiteral("Βρέθηκε ότι η προηγούμενη αποθήκευση, για την οποία δεν ήταν γνωστό αν έγινε, ");
  // Told when a store asked again is known to go over the first one, as it is settled.
  static inline const QString FoundBefore =
      FoundPrefix +
      QStringLiteral("είχε γίνει: δεν γίνεται δεύτερη φορά, και όσα αλλάξατε από τότε γράφονται σε αυτήν.");
  static inline const QString NotFoundBefore = FoundPrefix + QStringLiteral("δεν είχε γίνει: γίνεται τώρα.");
  // Told once a store asked again found the first one stored and was made a change of it.
  static inline const QString FoundStored =
      FoundPrefix +
      QStringLiteral("είχε γίνει: δεν αποθηκεύτηκε δεύτερη φορά. Ό,τι αλλάξατε μετά αποθηκεύτηκε σε αυτήν.");
  // Told as a record in doubt is let go, once it is settled.
  static inline const QString FoundLetGo =
      FoundPrefix + QStringLiteral("είχε γίνει: η εγγραφή υπάρχει όπως αποθηκεύτηκε τότε, χωρίς ό,τι αλλάξατε μετά.");
  static inline const QString NotFoundLetGo =
      FoundPrefix + QStringLiteral("δεν είχε γίνει: η εγγραφή δεν αποθηκεύτηκε.");
  static inline const QString GoneLetGo =
      FoundPrefix + QStringLiteral("είχε γίνει, αλλά η εγγραφή δεν υπάρχει πια: τη διέγραψε άλλος σταθμός εργασίας.");
  // Told as she leaves a record found whose row cannot be looked at now.
  static inline const QString FoundNotLooked =
      FoundPrefix + QStringLiteral(
                        "είχε γίνει· δεν είναι ακόμη γνωστό αν η εγγραφή υπάρχει ακόμη, γιατί ο διακομιστής δεν μπορεί "
                        "ακόμη να ερωτηθεί γι' αυτήν.");
  // Told when the row a store in doubt made was found, and another desk deleted it since.
  static inline const QString RowGone =
      QStringLiteral("Η εγγραφή δεν υπάρχει πια: τη διέγραψε άλλος σταθμός εργασίας.");
  static inline const QString StillInDoubt = QStringLiteral(
      "Δεν είναι ακόμη γνωστό αν έγινε η προηγούμενη αποθήκευση, γιατί ο διακομιστής δεν μπορεί ακόμη να "
      "ερωτηθεί γι' αυτήν. Δεν γράφτηκε τίποτα ξανά· μόλις απαντήσει, η επόμενη αποθήκευση θα το βρει.");

private:
  QString mark_;
  QVariant key_;
  bool found_ = false;
  TLook look_;
};
