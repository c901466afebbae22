/*
 * Offers up to five names as radio buttons, each beside a link that swaps the name in its button's
 * text. GuestNames must be filled before showing, when FormShow copies it into the buttons. A swap
 * changes only the button's text, and btOkClick copies the checked text, swapped or not, into
 * SelectedName.
 */
#include "bookings/dlgBookingsGetName.h"

#include "bookings/GuestNameChoice.h"
#include "kit/WidgetControls.h"
#include "platform/ui/ErrorGuard.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

TdlgBookingsGetName::TdlgBookingsGetName(QWidget* parent) : TFormDialog(parent) {
  setObjectName(QStringLiteral("dlgBookingsGetName"));
  setWindowTitle(QStringLiteral("Επιλογή πελάτη"));
  auto* grid = new QGridLayout(this);
  grid->setColumnMinimumWidth(0, 320);
  for (int i = 0; i < 5; ++i) {
    rbName[i] = new QRadioButton(this);
    rbName[i]->setObjectName(QStringLiteral("rbName%1").arg(i + 1));
    lbName[i] = MakeLabel(this, QStringLiteral("lbName%1").arg(i + 1), QStringLiteral("< >"), true);
    lbName[i]->setCursor(Qt::PointingHandCursor);
    lbName[i]->setToolTip(QStringLiteral("Αντιστροφή επωνύμου και ονόματος"));
    // A label has no click signal: the link it shows gives one.
    lbName[i]->setText(QStringLiteral("<a href=\"swap\" style=\"text-decoration:none\">&lt; &gt;</a>"));
    lbName[i]->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    grid->addWidget(rbName[i], i, 0);
    grid->addWidget(lbName[i], i, 1);
    // The row is captured by value, so each link keeps its own index after the loop.
    Connect(lbName[i], &QLabel::linkActivated, this, [this, i] { lbNameClick(i); });
  }
  rbName[0]->setChecked(true);
  btOk = MakeButton(this, QStringLiteral("btOk"), QStringLiteral("ΟΚ"));
  btOk->setDefault(true);
  grid->addWidget(btOk, 5, 0, 1, 2, Qt::AlignRight);
  Connect(btOk, &QPushButton::clicked, this, [this] { btOkClick(); });
}

void TdlgBookingsGetName::FormShow() {
  for (int i = 0; i < 5; ++i) {
    // value() gives an empty string past the end, so a list shorter than five simply hides the
    // spare rows.
    const QString name = GuestNames.value(i);
    rbName[i]->setText(name);
    // The first row stays even without a name, because it is the choice the constructor checks.
    const bool shown = i == 0 || !name.isEmpty();
    rbName[i]->setVisible(shown);
    lbName[i]->setVisible(shown);
  }
  adjustSize();
}

void TdlgBookingsGetName::lbNameClick(int n) { rbName[n]->setText(SwapChoiceName(rbName[n]->text())); }

void TdlgBookingsGetName::btOkClick() {
  for (QRadioButton* rb : rbName)
    if (rb->isChecked()) SelectedName = rb->text();
  accept();
}
