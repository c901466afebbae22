/*
 * Edits the five persons of a room in house, and opens both this editor and the one that deletes a
 * person. OpenGuestsEditor locks the room if asked, reads it again, hands the fresh record to the
 * dialog and shows it modally. In the dialog the swap, nationality and paste buttons change only
 * the controls; btChangeClick is the step that writes them to the room.
 */
#include "guests/frmGuestsModify.h"

#include "common/UserSettings.h"
#include "data/Caches.h"
#include "data/Locks.h"
#include "common/Helpers.h"
#include "guests/GuestsEdit.h"
#include "guests/OpenGuestsEditors.h"
#include "guests/WidgetGuestRows.h"
#include "guests/frmGuestsDeletePerson.h"
#include "kit/WidgetControls.h"
#include "kit/WidgetTextEdit.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/WidgetModal.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TfrmGuestsModify::TfrmGuestsModify(DbConnection& db, QWidget* parent) : TFormDialog(parent), db_(db) {
  setObjectName(QStringLiteral("frmGuestsModify"));
  setWindowTitle(QStringLiteral("Αλλαγή στοιχείων πελατών"));
  auto* layout = new QVBoxLayout(this);
  lbRoomNumber = MakeLabel(this, QStringLiteral("lbRoomNumber"), QString(), true, 2);
  layout->addWidget(lbRoomNumber);
  rows = new TGuestRows(this);
  for (int i = 0; i < 5; ++i) {
    lbName[i] = MakeButton(rows, QStringLiteral("lbName%1").arg(i + 1), QStringLiteral("< >"),
                           QStringLiteral("Αντιστροφή ονόματος"));
    lbName[i]->setFlat(true);
    // A push button in a dialog takes the Enter key while it has focus unless this is off. It is
    // switched off here and on the nationality and paste buttons, so that Enter stays with
    // btChange.
    lbName[i]->setAutoDefault(false);
    rows->grid()->addWidget(lbName[i], i + 1, 0);
    Connect(lbName[i], &QPushButton::clicked, this, [this, i] { lbNameClick(i); });
  }
  layout->addWidget(rows);

  auto* countries = new QHBoxLayout;
  // The click handler outlives this constructor, so it holds its own copy of text. Caption and
  // stored text can differ: the HOLLAND button writes NETHERLANDS.
  const auto nationality = [&](QPushButton*& button, const char* name, const QString& caption, const QString& text) {
    button = AddButton(*countries, this, QString::fromLatin1(name), caption);
    button->setAutoDefault(false);
    Connect(button, &QPushButton::clicked, this, [this, text] { NationalityClick(text); });
  };
  nationality(btUK, "btUK", QStringLiteral("UK"), QStringLiteral("UNITED KINGDOM"));
  nationality(btGermany, "btGermany", QStringLiteral("GERMANY"), QStringLiteral("GERMANY"));
  nationality(btHolland, "btHolland", QStringLiteral("HOLLAND"), QStringLiteral("NETHERLANDS"));
  nationality(btFrance, "btFrance", QStringLiteral("FRANCE"), QStringLiteral("FRANCE"));
  nationality(btIreland, "btIreland", QStringLiteral("IRELAND"), QStringLiteral("IRELAND"));
  nationality(btPoland, "btPoland", QStringLiteral("POLAND"), QStringLiteral("POLAND"));
  countries->addStretch();
  btPaste = AddButton(*countries, this, QStringLiteral("btPaste"), QStringLiteral("Επικόλληση"));
  btPaste->setAutoDefault(false);
  btChange = AddButton(*countries, this, QStringLiteral("btChange"), QStringLiteral("Αλλαγή"));
  btChange->setDefault(true);
  layout->addLayout(countries);
  Connect(btPaste, &QPushButton::clicked, this, [this] { btPasteClick(); });
  Connect(btChange, &QPushButton::clicked, this, [this] { btChangeClick(); });
}

void TfrmGuestsModify::SetData(const TRoom& room) { room_ = room; }

void TfrmGuestsModify::FormShow() {
  rows->FillCountries(CountryList);
  lbRoomNumber->setText(QStringLiteral("Δωμάτιο : ") + room_.room_number);
  rows->Show(GuestEntriesOf(room_));
}

void TfrmGuestsModify::lbNameClick(int row) { rows->edName[row]->setText(SwapNameOrder(rows->edName[row]->text())); }

void TfrmGuestsModify::NationalityClick(const QString& nationality) {
  // Fills the rows that have a name and replaces a nationality already there; rows without a name
  // stay as they are.
  for (int i = 0; i < 5; ++i)
    if (!rows->edName[i]->text().isEmpty()) rows->cbxNationality[i]->setEditText(nationality);
}

// Replaces the contents of all five rows, not just the blank ones, and the room itself is
// untouched until the change button is pressed.
void TfrmGuestsModify::btPasteClick() { rows->Show(CopiedGuests); }

void TfrmGuestsModify::btChangeClick() {
  TGuestEntries entries = rows->Entries();
  // Done before the write, so details typed in a row without a name do not reach the room.
  ClearUnnamedGuests(entries);
  // On Stale the dialog closes as rejected and the typed changes are dropped, since they were made
  // on a record that no longer holds.
  if (WriteRoomGuests(db_, room_, entries) == TGuestsWrite::Stale) {
    ShowMessage(StaleRoomMessage(room_.room_number));
    reject();
    return;
  }
  accept();
}

namespace {
// The shared opening of both editors: lock, read again, refuse a changed room, show, unlock.
template <class W>
bool OpenGuestsEditor(DbConnection& db, const TRoom& room, bool lockRoom, QWidget* parent) {
  bool written = false;
  RunShowingErrors([&] {
    TRecordLocks locks(db, CurrentUserName);
    // With lockRoom false the lock is neither taken here nor given back below.
    if (lockRoom && !locks.LockRecord(QStringLiteral("rooms"), -1, room.room_number)) return;
    // Releases the lock on each way out of the lambda: a stale room, a closed dialog or an
    // exception. It is declared after locks and before the dialog, so the dialog is destroyed
    // first, then the lock is released, and locks goes last.
    struct Unlock {
      TRecordLocks& locks;
      bool held;
      const QString& room;
      ~Unlock() {
        // An exception leaving a destructor ends the program, so nothing may escape from here.
        try {
          if (held) locks.UnlockRecord(QStringLiteral("rooms"), -1, room);
        } catch (...) {
          // The error that ended the edit is the one shown; the lock row goes at the next start.
        }
      }
    } unlock{locks, lockRoom, room.room_number};
    TRoom fresh;
    // The room passed in may have been read long before the lock was taken, so it is compared with
    // the database now. The dialog then gets fresh, which its own write is checked against.
    if (!RoomStillHolds(db, room, fresh)) {
      ShowMessage(StaleRoomMessage(room.room_number));
      return;
    }
    W w(db, parent);
    w.SetData(fresh);
    // Both dialogs accept only after a write that was not stale, so true means the room was
    // written. An error or an early return leaves it false.
    written = ShowModal(w) == QDialog::Accepted;
  });
  return written;
}
}  // namespace

bool OpenGuestsModify(DbConnection& db, const TRoom& room, bool lockRoom, QWidget* parent) {
  return OpenGuestsEditor<TfrmGuestsModify>(db, room, lockRoom, parent);
}

bool OpenGuestsDeletePerson(DbConnection& db, const TRoom& room, bool lockRoom, QWidget* parent) {
  return OpenGuestsEditor<TfrmGuestsDeletePerson>(db, room, lockRoom, parent);
}
