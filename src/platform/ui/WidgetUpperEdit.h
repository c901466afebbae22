#pragma once
// A line edit that turns typed letters into capitals as they are typed (Greek ones too: "ά"
// becomes "Ά").

#include <QLineEdit>

class TUpperCaseEdit : public QLineEdit {
  Q_OBJECT
public:
  explicit TUpperCaseEdit(QWidget* parent = nullptr);
};
