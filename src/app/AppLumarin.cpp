#include "app/AppLumarin.h"

#include "common/Common.h"

#include <QLabel>
#include <QShowEvent>

TAppLumarin* AppLumarin = nullptr;

TAppLumarin::TAppLumarin(QWidget* parent) : QMainWindow(parent) {
  setObjectName(QStringLiteral("AppLumarin"));
  resize(1200, 760);
  UpdateCaption();
}

void TAppLumarin::UpdateCaption() { setWindowTitle(QStringLiteral("Lumarin : ") + ProfileName); }

void TAppLumarin::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (!shownOnce_) {
    shownOnce_ = true;
    UpdateCaption();
  }
}
