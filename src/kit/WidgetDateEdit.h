#pragma once
// A date picker that shows the program's dates (dd/mm/yy) and reads a typed two-digit year by
// the program's own rule (ExpandTwoDigitYear: up to 19 years ahead of today, else back), not by
// the century of the value it held: a picker holding day zero (1899) would otherwise make a
// typed "24" the year 1824, and one showing 1999 would keep every typed year in the 1900s.

#include <QDateEdit>

class TDateEdit : public QDateEdit {
  Q_OBJECT
public:
  explicit TDateEdit(QWidget* parent = nullptr);

  // Room for the whole date and a digit more: Qt's own measure leaves the line edit's margins
  // out, and with the X server's font hinting the calendar button then covers the year's last
  // digit. A layout never squeezes the picker below that.
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

protected:
  QDateTime dateTimeFromText(const QString& text) const override;
  QValidator::State validate(QString& input, int& pos) const override;

private:
  // The date of a whole "dd/mm/yy" text by the program's rule; invalid for anything else.
  QDate ReadTwoDigitYear(const QString& text) const;
};
