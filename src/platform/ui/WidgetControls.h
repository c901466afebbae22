#pragma once
// Small makers of the controls that the editors build the same way: a named spin edit, a
// control under its caption in a grid, a named push button at the end of a button row.

#include <QString>

class QGridLayout;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QSpinBox;
class QWidget;

QSpinBox* MakeSpinEdit(QWidget* parent, const QString& name, int low, int high, int value);
// The caption at (row, column), the control under it; returns the caption's label.
QLabel* PlaceUnderCaption(QGridLayout& grid, int row, int column, const QString& caption, QWidget* control,
                          int span = 1);
QPushButton* AddButton(QHBoxLayout& row, QWidget* parent, const QString& name, const QString& caption);
