#include "kit/WidgetReminderDialog.h"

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
  cbNoShowAgainToday = new QCheckBox(checkCaption, this);
  cbNoShowAgainToday->setObjectName(QStringLiteral("cbNoShowAgainToday"));
  memo_ = new QPlainTextEdit(this);
  memo_->setReadOnly(true);
  memo_->setLineWrapMode(QPlainTextEdit::NoWrap);
  QFont font(QStringLiteral("Courier New"));
  font.setStyleHint(QFont::Monospace);
  memo_->setFont(font);
  layout->addWidget(cbNoShowAgainToday);
  layout->addWidget(memo_, 1);
  Connect(cbNoShowAgainToday, &QCheckBox::toggled, this, [this] { cbNoShowAgainTodayChange(); });
}

void TReminderDialog::SetLines(const QStringList& lines) { memo_->setPlainText(lines.join(u'\n')); }

void TReminderDialog::FormShow() {
  const QSignalBlocker block(cbNoShowAgainToday);
  cbNoShowAgainToday->setChecked(!DueToday(noViewDate_));
}

void TReminderDialog::cbNoShowAgainTodayChange() {
  try {
    DismissForToday(noViewDate_, cbNoShowAgainToday->isChecked());
  } catch (const std::exception& e) {
    ShowMessage(QString::fromStdString(e.what()));
  }
}
