/*
 * Lays out the housekeeping colours as rows of caption and colour button, built from the same
 * settings list that the base dialog receives. The reset acts on that list too, then fills the
 * dialog anew.
 */
#include "masterdata/frmCleaningColors.h"

#include "kit/WidgetControls.h"
#include "platform/ui/ErrorGuard.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TfrmCleaningColors::TfrmCleaningColors(DbConnection& db, QWidget* parent)
    : TColorSettingsDialog(db, CleaningColorSettings(), {}, parent) {
  setObjectName(QStringLiteral("frmCleaningColors"));
  setWindowTitle(QStringLiteral("Χρώματα"));
  btOk->setObjectName(QStringLiteral("btnOK"));
  btOk->setText(QStringLiteral("OK"));
  btnReset = MakeButton(this, QStringLiteral("btnReset"), QStringLiteral("Αρχικά"));
  // Enter in a dialog can press an auto-default button, and this one would replace the colours.
  btnReset->setAutoDefault(false);
  auto* layout = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  int row = 0;
  for (const TColorSetting& s : CleaningColorSettings()) {
    grid->addWidget(new QLabel(QString::fromUtf8(s.caption), this), row, 0);
    TColorButton* button = colorButton(QString::fromLatin1(s.control));
    // The caption stands in the label beside it, so the button carries no text.
    button->setText({});
    grid->addWidget(button, row++, 1);
  }
  layout->addLayout(grid);
  layout->addSpacing(8);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(btnReset);
  buttons->addStretch();
  buttons->addWidget(btOk);
  layout->addLayout(buttons);
  Connect(btnReset, &QPushButton::clicked, this, [this] { btnResetClick(); });
}

void TfrmCleaningColors::btnResetClick() {
  ResetColorSettings(CleaningColorSettings());
  FormShow();
}
