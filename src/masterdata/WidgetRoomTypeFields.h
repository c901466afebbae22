#pragma once
// The controls that both room-type editors share: description, code, worth, number of rooms,
// adults, children, double AC, the two colours and the colour sample. It moves a TRoomType in
// and out of them and runs the editors' check of an empty description.

#include "common/RoomTypeRecord.h"

#include <QWidget>

class QCheckBox;
class QSpinBox;
class TColorButton;
class TRoomTypeSample;
class TTextEdit;

class TRoomTypeFields : public QWidget {
  Q_OBJECT
public:
  // roomsCaption: the caption of the number of rooms ("Αριθμός Δωματίων" or "Αρ. Δωματίων").
  TRoomTypeFields(const QString& roomsCaption, QWidget* parent = nullptr);

  // Every field from the controls, room_type_id 0 (the writers keep texts to their bytes).
  TRoomType Read() const;
  void Show(const TRoomType& roomType);
  // Redraws the sample from the code and the two colours.
  void ChangeColor();
  // The exit check of either text edit: an empty description is said and gets the focus back.
  void edRoomTypeExit();

  TTextEdit* edRoomType = nullptr;  // compared with in the event filter
  TTextEdit* edRoomShort = nullptr;
  QSpinBox* edRank;
  QSpinBox* edNumOfRooms;
  QSpinBox* edPax;
  QSpinBox* edInf;
  QCheckBox* cbDoubleAC;
  TColorButton* cbtnBackground;
  TColorButton* cbtnFont;
  TRoomTypeSample* pbSample;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};
