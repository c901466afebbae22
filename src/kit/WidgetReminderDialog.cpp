/*
 * Joins a check box to a date that the caller owns and that must outlive the dialog, since only a
 * reference is kept. FormShow sets the box from that date through DueToday, and a toggle by the
 * user passes the new state to DismissForToday.
 */
#include "kit/WidgetReminderDialog.h"

#include "kit/WidgetControls.h"
#include "platform/ui/ErrorGuard.h"

#include "data/Startup.h"
#include "platform/ui/Dialogs.h"

#include <QCheckBox>
#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QVBoxLayout>

TReminderDialog::TReminderDialog(QDate& noViewDate, const QString& caption, const QString& checkCaption,
                                 QWidget* parent)
    : TFormDialog(parent), noViewDate_(noViewDate) {
  setWindowTitle(caption);
  resize(560, 380);
  auto* layout = new QVBoxLayout(this);
  cbNoShowAgainToday = MakeCheckBox(this, QStringLiteral("cbNoShowAgainToday"), checkCaption);
  memo_ = MakeMemo(this, {}, true);
  layout->addWidget(cbNoShowAgainToday);
  layout->addWidget(memo_, 1);
  Connect(cbNoShowAgainToday, &QCheckBox::toggled, this, [this] { cbNoShowAgainTodayChange(); });
}

void TReminderDialog::SetLines(const QStringList& lines) { memo_->setPlainText(lines.join(u'\n')); }

void TReminderDialog::FormShow() {
  // Without the blocker, setting the box here could emit toggled and store the date merely because
  // the window was shown.
  const QSignalBlocker block(cbNoShowAgainToday);
  cbNoShowAgainToday->setChecked(!DueToday(noViewDate_));
}

void TReminderDialog::cbNoShowAgainTodayChange() {
  try {
    DismissForToday(noViewDate_, cbNoShowAgainToday->isChecked());
  } catch (const std::exception& e) {
    // A failure to store ends here as a message.
    ShowMessage(QString::fromStdString(e.what()));
  }
}
