#pragma once
// "Αλλαγή πράκτορα": changes or deletes existing tour operators. Takes nothing and returns
// nothing. With no operator in touroper it says so and its modal showing ends at once as
// cancelled.

#include "masterdata/frmTourOperFields.h"

class QCheckBox;
class QComboBox;
class QPushButton;

class TfrmTourOperModify : public TfrmTourOperFields {
  Q_OBJECT
public:
  explicit TfrmTourOperModify(DbConnection& db, QWidget* parent = nullptr);

  // The help page of the window (F1).
  static const QString HelpKeyword;

  // False when there is no operator to show (the message was shown then).
  bool FormShow();
  void ShowTourOper();
  void dblcbTourOperSelect();
  void cbOnlyActiveTourOperatorsChange();
  void btModifyClick();
  void btDeleteClick();

  // The operator on show (touroper_id 0 when none is).
  const TTourOper& TourOperShown() const { return shown_; }

  QComboBox* dblcbTourOper;
  QCheckBox* cbOnlyActiveTourOperators;
  QCheckBox* cbEnabled;
  QSpinBox* edEarlyBookPayment;
  QPushButton* btModify;
  QPushButton* btDelete;
  DbQuery qryTourOper;
  DbQuery qryTourOperGet;

  int exec() override;

protected:
  void done(int result) override;

private:
  // Refills dblcbTourOper from qryTourOper (empty when the query is closed).
  void FillTourOperList();
  // Reopens the list, chooses its first operator and shows it (or nothing when it is empty).
  void ShowFirstTourOper();
  void ForgetTourOper();

  TTourOper shown_;  // as read from the database when it was chosen
  bool noTourOpers_ = false;
};
