#pragma once
// The common part of the colour settings dialogs: colour buttons and grid check boxes made from
// the tables of their globals (masterdata/SettingsDialogs.h), set from the globals when the
// dialog is shown, and copied back and stored with WriteColors on OK. Closing a dialog any other
// way changes nothing.

#include "masterdata/SettingsDialogs.h"
#include "kit/WidgetColorButton.h"
#include "platform/db/DbConnection.h"

#include "kit/WidgetForm.h"
#include <QHash>

class QCheckBox;
class QPushButton;

class TColorSettingsDialog : public TFormDialog {
  Q_OBJECT
public:
  TColorSettingsDialog(DbConnection& db, const std::vector<TColorSetting>& colors,
                       const std::vector<TGridSetting>& grids, QWidget* parent);

  // Sets every colour button and check box from its global.
  void FormShow() override;
  // Copies every control into its global and stores the colours; false (after a message, the
  // dialog staying open with the chosen colours, every colour global back as it was) when they
  // could not be stored.
  bool StoreColors();
  // Lays the dialog out as one column of its colour buttons above its OK button.
  void LayOutAsColumn();
  // OK: stores the colours and closes the dialog with OK.
  virtual void btOkClick();

  TColorButton* colorButton(const QString& control) const { return colorButtons_.value(control); }
  QCheckBox* gridBox(const QString& control) const { return gridBoxes_.value(control); }

  QPushButton* btOk;

private:
  DbConnection& db_;
  std::vector<std::pair<TColorButton*, TColor*>> colors_;  // in the order of the table
  std::vector<std::pair<QCheckBox*, bool*>> grids_;
  QHash<QString, TColorButton*> colorButtons_;
  QHash<QString, QCheckBox*> gridBoxes_;
};
