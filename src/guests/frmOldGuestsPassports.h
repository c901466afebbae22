#pragma once
// "Διαβατήρια πελατών δωματίου <room>": a stay's passport pictures one at a time, "Next" going
// round them. The opener sets the three inputs before showing it. A picture that cannot be read
// says so in Greek and leaves the picture area empty; the viewer stays usable.

#include "kit/WidgetForm.h"

#include <QImage>
#include <QStringList>

class QLabel;
class QPushButton;
class QWidget;

class TfrmOldGuestsPassports : public TFormDialog {
  Q_OBJECT
public:
  explicit TfrmOldGuestsPassports(QWidget* parent = nullptr);

  QString PassportFolder;  // the arrival's dated folder, ending with "/"
  QString ArrivalDay;      // two digits
  QString RoomNumber;      // the room the guests are (or were last) in

  void btNextPassportClick();

  QStringList PassportFiles;
  int PassportCount = 0;
  int CurrentPassport = 0;
  QLabel* imgPassport;
  QWidget* pnBottom;
  QPushButton* btNextPassport;

protected:
  void FormShow() override;
  void FormClose() override;
  void resizeEvent(QResizeEvent* event) override;

private:
  void LoadPicture();
  void DrawPicture();

  QImage PassportPicture;
};
