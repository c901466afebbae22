#pragma once
// A reminder window: read-only lines under a check box that silences the reminder for the rest
// of the day. The box shows checked when the reminder was dismissed today; each change stores
// the day (or day zero) in its User.ini setting at once. The to-do and birthday reminders are
// two of these.

#include "kit/WidgetForm.h"
#include <QDate>

class QCheckBox;
class QPlainTextEdit;

class TReminderDialog : public TFormDialog {
  Q_OBJECT
public:
  // noViewDate: the setting that keeps the day the reminder was dismissed.
  TReminderDialog(QDate& noViewDate, const QString& caption, const QString& checkCaption, QWidget* parent);

  void SetLines(const QStringList& lines);
  void FormShow() override;
  void cbNoShowAgainTodayChange();

  QCheckBox* cbNoShowAgainToday;

protected:
  QPlainTextEdit* memo_;

private:
  QDate& noViewDate_;
};
