#pragma once
// The controls that both room editors share: number, room type, hotel, floor, two views and the
// beds, plus "Διαθέσιμο" in the change window. The two windows differ in the ranges of the floor
// and of the official beds. A TRoom moves in and out of them.

#include "common/RoomRecord.h"

#include <QWidget>

class DbQuery;
class QCheckBox;
class QComboBox;
class QLabel;
class QSpinBox;
class TLookupCombo;
class TTextEdit;

class TRoomFields : public QWidget {
  Q_OBJECT
public:
  // changeWindow: the ranges of the change window and its "Διαθέσιμο" check box.
  TRoomFields(bool changeWindow, QWidget* parent = nullptr);

  // The showing of either window: opens its rooms and room types, fills the lists and applies
  // the owner's rule.
  void Prepare(DbQuery& qryRooms, DbQuery& qryRoomType);
  // Fills the room types from the open qryRoomType, the two hotels and the views, and selects the
  // first item of each (the second view list: its first view too).
  void FillLists(const DbQuery& qryRoomType);
  // A program logged into with the owner's password hides the official beds and stores 0.
  void ApplyOwnerRule();

  // Overwrites in room what the controls hold. A list without a selection leaves its field as it
  // was (a room whose type or view no item stands for keeps it).
  void ReadInto(TRoom& room) const;
  void Show(const TRoom& room);

  TTextEdit* edRoomNumber;
  TLookupCombo* dblcbRoomType;
  QComboBox* cbxHotelName;
  QSpinBox* edFloor;
  QComboBox* cbxRoomView1;
  QComboBox* cbxRoomView2;
  QLabel* lbBedsOfficialy;
  QSpinBox* edBedsOfficialy;
  QSpinBox* edSingleBeds;
  QSpinBox* edDoubleBeds;
  QCheckBox* cbAvailable = nullptr;
};
