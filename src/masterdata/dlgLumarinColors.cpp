/*
 * Lays out the colour buttons and grid switches that the base class TColorSettingsDialog supplies
 * by name for the Lumarin settings, section by section in one grid. A running row number, shared
 * by the local helpers, decides where each piece lands, so the order of the calls is the order on
 * the screen. The arrow buttons only change the colour buttons; storing happens in btOkClick
 * through StoreColors.
 */
#include "masterdata/dlgLumarinColors.h"

#include "platform/ui/ErrorGuard.h"

#include "kit/WidgetControls.h"
#include "platform/ui/Dialogs.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TdlgLumarinColors::TdlgLumarinColors(DbConnection& db, QWidget* parent)
    : TColorSettingsDialog(db, LumarinColorSettings(), LumarinGridSettings(), parent) {
  setObjectName(QStringLiteral("dlgLumarinColors"));
  setWindowTitle(QStringLiteral("Χρώματα Lumarin"));
  auto* grid = new QGridLayout(this);
  int row = 0;
  auto button = [this](const char* name) { return colorButton(QString::fromLatin1(name)); };
  auto box = [this](const char* name) { return gridBox(QString::fromLatin1(name)); };
  // A row of two colours with the copy buttons between them, and the row's grid switches.
  auto pair = [&](const QString& caption, const char* left, const char* right, const QString& copy,
                  const char* rows = nullptr, const char* columns = nullptr) {
    if (!caption.isEmpty()) grid->addWidget(new QLabel(caption, this), row, 0);
    TColorButton* l = button(left);
    TColorButton* r = button(right);
    QPushButton* toRight = MakeButton(this, copy, QStringLiteral("->"));
    // The left-pointing button takes the same name with "1" added, as in btCopyNav and btCopyNav1.
    // copyButton finds the buttons by these names.
    QPushButton* toLeft = MakeButton(this, copy + QStringLiteral("1"), QStringLiteral("<-"));
    for (QPushButton* b : {toRight, toLeft}) {
      b->setFixedWidth(32);
      // Push buttons in a dialog are auto-default, so Enter on a focused arrow would otherwise
      // copy a colour.
      b->setAutoDefault(false);
    }
    // Captured by value, since l and r are locals that are gone by the time of a click.
    Connect(toRight, &QPushButton::clicked, this, [l, r] { r->setColorCode(l->colorCode()); });
    Connect(toLeft, &QPushButton::clicked, this, [l, r] { l->setColorCode(r->colorCode()); });
    grid->addWidget(l, row, 1);
    grid->addWidget(toRight, row, 2);
    grid->addWidget(toLeft, row, 3);
    grid->addWidget(r, row, 4);
    // The switches are optional: the btCopyNav row passes no names and leaves columns 5 and 6
    // empty.
    if (rows) grid->addWidget(box(rows), row, 5);
    if (columns) grid->addWidget(box(columns), row, 6);
    ++row;
  };
  auto section = [&](const QString& title) { grid->addWidget(MakeHeading(this, title), row++, 0, 1, 7); };
  auto single = [&](const char* name) { grid->addWidget(button(name), row++, 1); };

  section(QStringLiteral("Ξενοδοχεία"));
  grid->addWidget(button("cbtnHotel1"), row, 1);
  // Both hotels share one row, so only the second call moves the row on.
  grid->addWidget(button("cbtnHotel2"), row++, 4);
  section(QStringLiteral("Αρχική οθόνη"));
  single("cbtnMainAppDates");
  pair({}, "cbtnMainAppArrStatus", "cbtnMainAppDepStatus", QStringLiteral("btCopyNav"));
  pair(QStringLiteral("Σημ. Αφίξεις"), "cbtnMainAppArrivals", "cbtnMainAppArrivalsAlt",
       QStringLiteral("btCopyArrivals"), "cbTodayArrivalsRows", "cbTodayArrivalsColumns");
  pair(QStringLiteral("Σημ .Αναχωρήσεις"), "cbtnMainAppDepartures", "cbtnMainAppDeparturesAlt",
       QStringLiteral("btCopyDepartures"), "cbTodayDeparturesRows", "cbTodayDeparturesColumns");
  section(QStringLiteral("Κρατήσεις"));
  single("cbtnBookingsStatus");
  pair({}, "cbtnBookingsMain", "cbtnBookingsMainAlt", QStringLiteral("btCopyBookings"), "cbBookingsRows",
       "cbBookingsColumns");
  section(QStringLiteral("Δωμάτια"));
  single("cbtnGuestsStatus");
  pair({}, "cbtnGuestsMain", "cbtnGuestsMainAlt", QStringLiteral("btCopyGuests"), "cbRoomsRows", "cbRoomsColumns");
  section(QStringLiteral("Παλιοί πελάτες"));
  single("cbtnOldGuestsStatus");
  pair({}, "cbtnOldGuestsMain", "cbtnOldGuestsMainAlt", QStringLiteral("btCopyOldGuests"), "cbOldGuestsRows",
       "cbOldGuestsColumns");
  grid->addWidget(btOk, row, 4, 1, 3, Qt::AlignRight);

  btOk->setFocus();
}

QPushButton* TdlgLumarinColors::copyButton(const QString& name) const { return findChild<QPushButton*>(name); }

void TdlgLumarinColors::btOkClick() {
  // A failed store keeps the dialog open with the chosen colours and skips the message about the
  // next start.
  if (!StoreColors()) return;
  accept();
  ShowMessage(ColorsNextStartMessage);
}
