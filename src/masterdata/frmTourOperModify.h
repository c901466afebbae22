#pragma once
// "Αλλαγή πράκτορα": changes or deletes existing tour operators. Takes nothing and returns
// nothing. With no operator in touroper it says so and its modal showing ends at once as
// cancelled.
//
// An editor in the kit's pattern (TRecordEditor) under the general lock that its menu entry
// holds: the operator chosen is read fresh from touroper, and a change writes only the columns
// the user changed, so what another workstation changed meanwhile (a colour, a phone) stays.

#include "kit/RecordEditor.h"
#include "masterdata/frmTourOperFields.h"

class QCheckBox;
class QPushButton;

class TfrmTourOperModify : public TfrmTourOperFields {
  Q_OBJECT
public:
  explicit TfrmTourOperModify(DbConnection& db, QWidget* parent = nullptr);

  // The help page of the window (F1).
  static const QString HelpKeyword;

  void ShowTourOper();
  void dblcbTourOperSelect();
  void cbOnlyActiveTourOperatorsChange();
  void btModifyClick();
  void btDeleteClick();

  // The operator on show, as read (touroper_id 0 when none is).
  const TTourOper& TourOperShown() const { return editor_.AsRead(); }

  TLookupCombo* dblcbTourOper;
  QCheckBox* cbOnlyActiveTourOperators;
  QCheckBox* cbEnabled;
  QSpinBox* edEarlyBookPayment;
  QPushButton* btModify;
  QPushButton* btDelete;
  DbQuery qryTourOper;

protected:
  // Lists the operators and shows the first; with none it says so and closes.
  void FormShow() override;
  void FormClose() override;

private:
  // Refills dblcbTourOper from qryTourOper (empty when the query is closed).
  void FillTourOperList();
  // Reopens the list, chooses its first operator and shows it (or nothing when it is empty).
  void ShowFirstTourOper();
  void ForgetTourOper();

  TRecordEditor<TTourOper> editor_;
};
