/*
 * Shows the birthday lines in a reminder window, or opens nothing when there are none.
 */
#include "guests/frmGuestsBirthday.h"

#include "common/UserSettings.h"
#include "guests/GuestBirthdays.h"
#include "platform/ui/WidgetModal.h"

#include <QPlainTextEdit>

TfrmGuestsBirthday::TfrmGuestsBirthday(QWidget* parent)
    : TReminderDialog(BirthdayNoViewDate, QStringLiteral("Γενέθλια πελατών"),
                      QStringLiteral("Μήν τα εμφανίσεις ξανά σήμερα"), parent),
      Memo1(memo_) {
  setObjectName(QStringLiteral("GuestBirthdays"));
  Memo1->setObjectName(QStringLiteral("Memo1"));
}

void ShowBirthdays(DbConnection& db, QWidget* parent) {
  const QStringList lines = BirthdayLines(db);
  if (lines.isEmpty()) return;
  TfrmGuestsBirthday w(parent);
  w.SetLines(lines);
  ShowModal(w);
}
