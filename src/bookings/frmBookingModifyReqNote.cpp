#include "bookings/frmBookingModifyReqNote.h"

#include "platform/ui/ErrorGuard.h"

#include "common/Utf8.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
constexpr int TextBytes = 160;

// Typed letters show and are kept in capitals, as the front desk writes requests and notes.
class UpperCaseEdit : public QLineEdit {
public:
  explicit UpperCaseEdit(QWidget* parent) : QLineEdit(parent) {
    Connect(this, &QLineEdit::textEdited, this, [this](const QString& t) {
      const int pos = cursorPosition();
      setText(t.toUpper());
      setCursorPosition(pos);
    });
  }
};

QLabel* boldLabel(const QString& text, QWidget* parent) {
  auto* l = new QLabel(text, parent);
  QFont f = l->font();
  f.setBold(true);
  l->setFont(f);
  return l;
}

QPushButton* resetButton(const char* name, QWidget* parent) {
  auto* b = new QPushButton(QStringLiteral("X"), parent);
  b->setObjectName(QString::fromLatin1(name));
  b->setFlat(true);
  b->setAutoDefault(false);
  b->setFixedWidth(28);
  QFont f = b->font();
  f.setBold(true);
  b->setFont(f);
  return b;
}
}  // namespace

TfrmBookingModifyReqNote::TfrmBookingModifyReqNote(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmBookingModifyReqNote"));
  setWindowTitle(QStringLiteral("Αλλαγή Αιτημάτων - Σημείωσης"));
  auto* grid = new QGridLayout(this);
  edRequest = new UpperCaseEdit(this);
  edRequest->setObjectName(QStringLiteral("edRequest"));
  edRequest->setMaxLength(80);
  edRequest->setMinimumWidth(480);
  edNote = new UpperCaseEdit(this);
  edNote->setObjectName(QStringLiteral("edNote"));
  edNote->setMaxLength(80);
  lbResetRequest = resetButton("lbResetRequest", this);
  lbResetNote = resetButton("lbResetNote", this);
  grid->addWidget(boldLabel(QStringLiteral("Αιτήματα"), this), 0, 0);
  grid->addWidget(edRequest, 1, 0);
  grid->addWidget(lbResetRequest, 1, 1);
  grid->addWidget(boldLabel(QStringLiteral("Σημείωση"), this), 2, 0);
  grid->addWidget(edNote, 3, 0);
  grid->addWidget(lbResetNote, 3, 1);
  btnOK = new QPushButton(QStringLiteral("Αλλαγή"), this);
  btnOK->setObjectName(QStringLiteral("btnOK"));
  btnOK->setDefault(true);
  grid->addWidget(btnOK, 4, 0, 1, 2, Qt::AlignRight);
  Connect(lbResetRequest, &QPushButton::clicked, edRequest, &QLineEdit::clear);
  Connect(lbResetNote, &QPushButton::clicked, edNote, &QLineEdit::clear);
  Connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
  edRequest->setFocus();
}

void TfrmBookingModifyReqNote::SetData(const TBooking& booking) {
  booking_ = booking;
  edRequest->setText(booking.request);
  edNote->setText(booking.note);
}

void TfrmBookingModifyReqNote::GetData(TBooking& booking) const { booking = booking_; }

void TfrmBookingModifyReqNote::btnOKClick() {
  booking_.note = CutToBytes(edNote->text().trimmed(), TextBytes);
  booking_.request = CutToBytes(edRequest->text().trimmed(), TextBytes);
  accept();
}
