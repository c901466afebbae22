/*
 * Edits the names of the linen kinds. FormShow fills the fields from LinenNames, and btOKClick
 * writes them back through ChangeParamKeys under the keys Linen1, Linen2 and so on.
 */
#include "housekeeping/dlgParametersLinen.h"

#include "common/ParamsHotel.h"
#include "common/Utf8.h"
#include "data/ParamStore.h"
#include "housekeeping/Laundry.h"
#include "kit/WidgetControls.h"
#include "kit/WidgetTextEdit.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorGuard.h"

#include <QFormLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
constexpr int NameMaxChars = 20;
}

TdlgParametersLinen::TdlgParametersLinen(DbConnection& db, QWidget* parent) : TFormDialog(parent), db_(db) {
  setObjectName(QStringLiteral("dlgParametersLinen"));
  setWindowTitle(QStringLiteral("Ονόματα λινών"));
  auto* main = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  // Kinds, object names and LinenNames count from 1, while edLinen counts from 0, hence n - 1
  // throughout.
  for (int n = 1; n <= LinenKindCount; ++n) {
    TTextEdit* e = MakeTextEdit(this, QStringLiteral("edLinen%1").arg(n), LinenMaxChars, NameMaxChars);
    e->setMinimumWidth(220);
    form->addRow(QStringLiteral("Όνομα λινού %1").arg(n), e);
    edLinen[size_t(n - 1)] = e;
  }
  main->addLayout(form);
  btOK = MakeButton(this, QStringLiteral("btOK"), QStringLiteral("ΟΚ"));
  btOK->setDefault(true);
  main->addWidget(btOK, 0, Qt::AlignRight);
  Connect(btOK, &QPushButton::clicked, this, [this] { btOKClick(); });
}

void TdlgParametersLinen::FormShow() {
  // The defaults are only offered: they become the names when the user saves them.
  for (int n = 1; n <= LinenKindCount; ++n)
    edLinen[size_t(n - 1)]->setText(LinenNames[n].isEmpty() ? DefaultLinenName(n) : LinenNames[n]);
}

void TdlgParametersLinen::btOKClick() {
  // One key for each name the change below sets; both loops must cover the same kinds.
  QStringList keys;
  for (int n = 1; n <= LinenKindCount; ++n) keys << QStringLiteral("Linen%1").arg(n);
  // Blanks are trimmed before the cut. A name left empty is set as empty, so for kinds 1 to 5 the
  // default is offered again at the next opening.
  ChangeParamKeys(
      db_, keys,
      [this] {
        for (int n = 1; n <= LinenKindCount; ++n)
          LinenNames[n] = CutToChars(edLinen[size_t(n - 1)]->text().trimmed(), LinenMaxChars);
      },
      ShowMessage);
  // Reached only when the change returns normally; an exception leaves the dialog open with the
  // typed names.
  accept();
}
