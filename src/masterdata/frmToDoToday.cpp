/*
 * Collects the reminder lines of one day and shows them in a modal window, or opens no window when
 * there are none.
 */
#include "masterdata/frmToDoToday.h"

#include "common/UserSettings.h"
#include "masterdata/ToDo.h"
#include "platform/core/Clock.h"
#include "platform/ui/WidgetModal.h"

#include <QPlainTextEdit>

TfrmToDoToday::TfrmToDoToday(QWidget* parent)
    : TReminderDialog(ToDoNoViewDate, QStringLiteral("Να κάνω..."), QStringLiteral("Να μήν εμφανιστεί ξανά σήμερα"),
                      parent),
      memToDo(memo_) {
  setObjectName(QStringLiteral("frmToDoToday"));
  // The base dialog's own memo under a second name, not another control.
  memToDo->setObjectName(QStringLiteral("memToDo"));
}

void ShowToDoReminders(DbConnection& db, bool Today, QWidget* parent) {
  // The parameter hides the function of the same name, hence the leading colons.
  const QDate day = Today ? ::Today() : ::Today().addDays(1);
  const QStringList lines = ToDoReminderLines(db, day);
  if (lines.isEmpty()) return;
  TfrmToDoToday w(parent);
  w.SetLines(lines);
  ShowModal(w);
}
