#pragma once
// "Χρώματα": the legend of the room types, each code in its number and background colours, one
// row of 40 pixels per room type of the RoomTypes cache. The rows are counted when the legend is
// shown; colours and codes of the counted rows follow the cache at every repaint.

#include "kit/WidgetForm.h"

class TdlgRoomTypesColors : public TFormDialog {
  Q_OBJECT
public:
  explicit TdlgRoomTypesColors(QWidget* parent = nullptr);

  // Where to show it (pixels); used when LegendLeft is not 0.
  int LegendLeft = 0;
  int LegendTop = 0;

  void FormShow() override;
  int RowCount() const { return rows_; }

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  int rows_ = 0;
};

// Shows the legend modeless beside the editor: its top at the editor's top, its left edge
// 2 pixels right of the editor's right edge, as soon as the editor is on the screen (the next
// turn of the event loop).
void ShowLegendBeside(TdlgRoomTypesColors& legend, const QWidget& editor);
