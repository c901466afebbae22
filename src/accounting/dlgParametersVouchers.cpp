#include "accounting/dlgParametersVouchers.h"

#include "kit/WidgetControls.h"
#include "kit/WidgetTextEdit.h"
#include "platform/ui/BusyCursor.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorGuard.h"

#include <QGridLayout>
#include <algorithm>
#include <QGroupBox>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {
constexpr int MaxNextNumber = 9999;
}

TdlgParametersVouchers::TdlgParametersVouchers(DbConnection& db, QWidget* parent) : TFormDialog(parent), db_(db) {
  setObjectName(QStringLiteral("dlgParametersVouchers"));
  setWindowTitle(QStringLiteral("Παράμετροι παραστατικών"));
  auto* layout = new QVBoxLayout(this);
  // One group per hotel: the three letters in a row and the three numbers under them.
  auto group = [this, layout](int hotel, TTextEdit*& apy, TTextEdit*& tpy, TTextEdit*& tdn, QSpinBox*& numApy,
                              QSpinBox*& numTpy, QSpinBox*& numTdn) {
    auto* box = new QGroupBox(QStringLiteral("Στοιχεία παραστατικών ξενοδοχείου %1").arg(hotel), this);
    auto* grid = new QGridLayout(box);
    const QString n = QString::number(hotel);
    TTextEdit** letters[] = {&apy, &tpy, &tdn};
    QSpinBox** numbers[] = {&numApy, &numTpy, &numTdn};
    const char* letterNames[] = {"edAPY", "edTPY", "edTDN"};
    const char* numberNames[] = {"edNumAPY", "edNumTPY", "edNumTDN"};
    const QString letterCaptions[] = {QStringLiteral("Σειρά ΑΠΥ"), QStringLiteral("Σειρά ΤΠΥ"),
                                      QStringLiteral("Σειρά ΤΔ")};
    const QString numberCaptions[] = {QStringLiteral("Αριθ ΑΠΥ"), QStringLiteral("Αριθ ΤΠΥ"),
                                      QStringLiteral("Αριθ ΠΤ")};
    for (int k = 0; k < 3; ++k) {
      // One letter, stored in at most 4 bytes (a Greek capital takes two).
      *letters[k] = MakeTextEdit(box, QString::fromLatin1(letterNames[k]) + n, 4, 1, TLetters::Capitals);
      (*letters[k])->setMaximumWidth(60);
      *numbers[k] = MakeSpinEdit(box, QString::fromLatin1(numberNames[k]) + n, 1, MaxNextNumber);
      (*numbers[k])->setMinimumWidth(90);
      PlaceUnderCaption(*grid, 0, k, letterCaptions[k], *letters[k]);
      PlaceUnderCaption(*grid, 2, k, numberCaptions[k], *numbers[k]);
    }
    layout->addWidget(box);
  };
  group(1, edAPY1, edTPY1, edTDN1, edNumAPY1, edNumTPY1, edNumTDN1);
  group(2, edAPY2, edTPY2, edTDN2, edNumAPY2, edNumTPY2, edNumTDN2);
  btOK = MakeButton(this, QStringLiteral("btOK"), QStringLiteral("Αποθήκευση"));
  layout->addWidget(btOK, 0, Qt::AlignRight);
  Connect(btOK, &QPushButton::clicked, this, [this] { btOKClick(); });
}

void TdlgParametersVouchers::FormShow() {
  shown_ = ReadSeriesSettings(db_);
  TTextEdit* letters[] = {edAPY1, edTPY1, edTDN1, edAPY2, edTPY2, edTDN2};
  QSpinBox* numbers[] = {edNumAPY1, edNumTPY1, edNumTDN1, edNumAPY2, edNumTPY2, edNumTDN2};
  for (int i = 0; i < SeriesCount; ++i) {
    letters[i]->setText(shown_.letters[i]);
    // A stored number outside the box's range shows clamped; it is written only when changed.
    numbers[i]->setValue(shown_.numbers[i]);
  }
}

TSeriesSettings TdlgParametersVouchers::Edited() const {
  const TTextEdit* letters[] = {edAPY1, edTPY1, edTDN1, edAPY2, edTPY2, edTDN2};
  const QSpinBox* numbers[] = {edNumAPY1, edNumTPY1, edNumTDN1, edNumAPY2, edNumTPY2, edNumTDN2};
  TSeriesSettings s;
  for (int i = 0; i < SeriesCount; ++i) {
    s.letters[i] = letters[i]->text();
    // A number the box could not show as stored counts as unchanged while the box keeps it so.
    const int clamped = std::clamp(shown_.numbers[i], 1, MaxNextNumber);
    s.numbers[i] = numbers[i]->value() == clamped ? shown_.numbers[i] : numbers[i]->value();
  }
  return s;
}

void TdlgParametersVouchers::btOKClick() {
  {
    BusyCursor busy;
    // An error is shown by the guard and the dialog stays open with what was typed.
    SaveSeriesSettings(db_, shown_, Edited());
  }
  accept();
}
