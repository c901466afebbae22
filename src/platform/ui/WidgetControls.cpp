/*
 * Builds named or captioned controls and, except for the spin box, places them in the caller's
 * layout.
 */
#include "platform/ui/WidgetControls.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

QSpinBox* MakeSpinEdit(QWidget* parent, const QString& name, int low, int high, int value) {
  auto* s = new QSpinBox(parent);
  s->setObjectName(name);
  // The range comes first because setValue clamps to it: with the default 0 to 99, a value of 150
  // would become 99.
  s->setRange(low, high);
  s->setValue(value);
  return s;
}

QLabel* PlaceUnderCaption(QGridLayout& grid, int row, int column, const QString& caption, QWidget* control,
                          int span) {
  auto* label = new QLabel(caption, grid.parentWidget());
  label->setBuddy(control);
  grid.addWidget(label, row, column, 1, span);
  // Each pair takes two grid rows: row 4 also fills row 5.
  grid.addWidget(control, row + 1, column, 1, span);
  return label;
}

QPushButton* AddButton(QHBoxLayout& row, QWidget* parent, const QString& name, const QString& caption) {
  auto* b = new QPushButton(caption, parent);
  b->setObjectName(name);
  row.addWidget(b);
  return b;
}
