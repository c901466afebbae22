#pragma once
// The main window. Closing it ends the program.

#include <QMainWindow>

class TAppLumarin : public QMainWindow {
  Q_OBJECT
public:
  explicit TAppLumarin(QWidget* parent = nullptr);

  // "Lumarin : " and the profile in use.
  void UpdateCaption();

protected:
  void showEvent(QShowEvent* event) override;

private:
  bool shownOnce_ = false;
};

extern TAppLumarin* AppLumarin;
