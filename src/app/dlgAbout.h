#pragma once
// "Πληροφορίες προγράμματος": the program's name and version.

#include <QDialog>

class TdlgAbout : public QDialog {
  Q_OBJECT
public:
  explicit TdlgAbout(QWidget* parent = nullptr);
};
