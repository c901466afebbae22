#include "app/AppDayView.h"

TAppDayView::TAppDayView(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("pnlDayView"));
}

void TAppDayView::SetShownDate(const QDate& day) {
  shownDate_ = day;
  RefreshDay();
  emit shownDateChanged(day);
}

void TAppDayView::RefreshDay() {}
void TAppDayView::RefreshGrids() {}
void TAppDayView::ApplyColors() {}
void TAppDayView::SetHalfWidths(int, int) {}
void TAppDayView::OpenQueries() {}
void TAppDayView::CloseQueries() {}
