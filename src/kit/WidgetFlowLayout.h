#pragma once
// A row of controls that wraps onto further rows where the window is narrower than the row: a
// panel of buttons over a grid keeps every button on a small screen (1366 x 768) and stays one
// row on a wide one. Items keep their order; each row's items are centred on the row's height.
// A fixed spacing (addSpacing) counts as an item; a stretch has no width.

#include <QLayout>
#include <QList>

class TFlowLayout : public QLayout {
public:
  explicit TFlowLayout(QWidget* parent = nullptr);
  ~TFlowLayout() override;

  void addItem(QLayoutItem* item) override;
  void addSpacing(int width);
  int count() const override;
  QLayoutItem* itemAt(int index) const override;
  QLayoutItem* takeAt(int index) override;
  Qt::Orientations expandingDirections() const override;
  bool hasHeightForWidth() const override;
  int heightForWidth(int width) const override;
  QSize minimumSize() const override;
  QSize sizeHint() const override;
  void setGeometry(const QRect& rect) override;

private:
  // Places the items within rect (only measures when place is false); returns the height used.
  int arrange(const QRect& rect, bool place) const;
  int Gap() const;
  QList<QLayoutItem*> items_;
};
