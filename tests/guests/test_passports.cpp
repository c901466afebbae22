// The passport viewers on a folder of real picture files (a gap, ten pictures, a damaged one, none
// at all), the place a booking's pictures are found, and their copy to an extended stay.
#include "common/Helpers.h"
#include "common/UserSettings.h"
#include "guests/OpenPassports.h"
#include "guests/PassportPictures.h"
#include "guests/frmOldGuestsPassports.h"
#include "guests/frmOldGuestsPassportsAll.h"
#include "support/ScriptedDialogs.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// Gives each test its own temporary picture folder and checks the viewers and path helpers against
// it. SetUp points the global PassportsFolder there and derives path from it. The helpers picture
// and damaged write files at the names PassportPicturePath builds, so most tests lean on that
// naming rule, and the first test pins it to literal text. A viewer is filled by setUp, then
// shown, then read through its public members. Messages collect in the shared ScriptedDialogs
// instance, which is reset only between tests, so counts add up within one.
class Passports : public ::testing::Test {
protected:
  void SetUp() override {
    dialogs.reset();
    PassportsFolder = root.path();
    // Must follow the line above, since it reads the PassportsFolder just set.
    path = PassportsPath(arrival, PassportsFolder);
  }
  // The global outlives the fixture, while root deletes its directory on destruction.
  void TearDown() override { PassportsFolder = "."; }
  // Picture n of room 12: a JPEG of the size given, its number written on it.
  void picture(int n, QSize size = {200, 100}, const QString& room = "12", const QDate& day = QDate(2021, 8, 5)) {
    QImage image(size, QImage::Format_RGB32);
    // The hue stays within 0 to 359, and pictures 1 to 10 get distinct ones, from 30 to 300.
    image.fill(QColor::fromHsv(n * 30 % 360, 120, 230));
    QPainter p(&image);
    p.drawText(image.rect(), Qt::AlignCenter, QString::number(n));
    p.end();
    const QString file = PassportPicturePath(PassportsFolder, day, room, n);
    // Saving doesn't create the year and month folders, so they're made first.
    QDir().mkpath(QFileInfo(file).path());
    ASSERT_TRUE(image.save(file, "JPG"));
  }
  // Creates no folder, so a picture of the same stay must be written first.
  void damaged(int n) {
    QFile f(PassportPicturePath(PassportsFolder, arrival, "12", n));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not a picture at all");
  }
  // A template because it relies only on both viewers having these three fields. Call it before
  // show().
  template <class Viewer>
  void setUp(Viewer& w) {
    w.PassportFolder = path.Folder;
    w.ArrivalDay = path.Day;
    w.RoomNumber = "12";
  }
  // "05-12-3.JPG" has the base name "05-12-3", whose last dash-separated section gives 3.
  static int shownNumber(const QString& file) { return QFileInfo(file).completeBaseName().section('-', -1).toInt(); }

  ScriptedDialogs& dialogs = ScriptedDialogs::instance();
  QTemporaryDir root;
  const QDate arrival{2021, 8, 5};
  TPassportsPath path;
};

TEST_F(Passports, FilesAreNamedByTheArrivalsFolderDayAndRoom) {
  EXPECT_EQ(PassportPicturePath(PassportsFolder, arrival, "12", 3), root.path() + "/2021/08/05-12-3.JPG");
  EXPECT_EQ(path.Folder, root.path() + "/2021/08/");
  EXPECT_EQ(path.Day, "05");
}

TEST_F(Passports, BothViewersShowTheNumbersFromOneWithoutAGap) {
  struct Case {
    QList<int> present;
    int one, all;
  };
  // Pictures 1, 2, 4 count as 2 because the gap at 3 ends the run; 2, 3 count as 0 because 1 is
  // absent. With ten, the second viewer stops at its four images.
  const QList<Case> cases{{{1, 2, 4}, 2, 2}, {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 10, 4}, {{2, 3}, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.one);
    // Without this, picture 1 of the previous case would remain and the last case would no longer
    // start with a gap.
    QDir(path.Folder).removeRecursively();
    for (int n : c.present) picture(n);
    EXPECT_EQ(StayPassportFiles(path.Folder, path.Day, "12", 10).size(), c.one);
    TfrmOldGuestsPassports one;
    setUp(one);
    one.show();
    EXPECT_EQ(one.PassportCount, c.one);
    TfrmOldGuestsPassportsAll all;
    setUp(all);
    all.show();
    EXPECT_EQ(all.PassportCount, c.all);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(all.Images[size_t(i)]->pixmap().isNull(), i >= c.all);
    // Lets queued events run before visibility is checked.
    QApplication::processEvents();
    if (c.one == 0) {
      // Nothing to show: said once by each, and both close.
      EXPECT_EQ(dialogs.messages, (QStringList{MsgNoPassports, MsgNoPassports}));
      EXPECT_FALSE(one.isVisible());
      EXPECT_FALSE(all.isVisible());
    }
  }
}

TEST_F(Passports, NextGoesRoundAllTenAndPicturesKeepTheirProportions) {
  for (int n = 1; n <= 10; ++n) picture(n, n == 3 ? QSize(300, 150) : QSize(200, 160));
  TfrmOldGuestsPassports w;
  setUp(w);
  w.show();
  EXPECT_EQ(w.windowTitle(), "Διαβατήρια πελατών δωματίου 12");
  // CurrentPassport counts from 1, the file list from 0.
  QList<int> shown{shownNumber(w.PassportFiles[w.CurrentPassport - 1])};
  for (int i = 0; i < 10; ++i) {
    w.btNextPassport->click();
    shown << shownNumber(w.PassportFiles[w.CurrentPassport - 1]);
  }
  // Ten clicks after the first picture give eleven entries, the last wrapping from 10 to 1.
  EXPECT_EQ(shown, (QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 1}));
  w.resize(600, 400);
  w.btNextPassport->click();
  w.btNextPassport->click();  // picture 3, twice as wide as high
  // 300x150 in a 600x400 window is limited by width: it doubles to 600x300 and isn't stretched to
  // 400.
  EXPECT_EQ(w.imgPassport->pixmap().size(), QSize(600, 300));
  EXPECT_EQ(w.btNextPassport->x(), (600 - w.btNextPassport->width()) / 2);
  w.resize(521, 361);
  QApplication::processEvents();
  if (const QByteArray dir = qgetenv("LUMARIN_GRABS"); !dir.isEmpty())
    w.grab().save(QString::fromLocal8Bit(dir) + "/frmOldGuestsPassports.png");

  TfrmOldGuestsPassportsAll all;
  setUp(all);
  all.show();
  // 200x160 grows 2.25 times to 450x360, while 300x150 grows 1.5 times to 450x225.
  EXPECT_EQ(all.Images[0]->pixmap().size(), QSize(450, 360));
  EXPECT_EQ(all.Images[2]->pixmap().size(), QSize(450, 225));
  if (const QByteArray dir = qgetenv("LUMARIN_GRABS"); !dir.isEmpty())
    all.grab().save(QString::fromLocal8Bit(dir) + "/frmOldGuestsPassportsAll.png");
}

TEST_F(Passports, ADamagedPictureSaysSoAndTheViewerGoesOn) {
  picture(1);
  damaged(2);
  TfrmOldGuestsPassports w;
  setUp(w);
  w.show();
  EXPECT_FALSE(w.imgPassport->pixmap().isNull());
  w.btNextPassport->click();
  // An ASSERT, because the next lines index the first message.
  ASSERT_EQ(dialogs.messages.size(), 1);
  EXPECT_TRUE(dialogs.messages[0].startsWith("Η εικόνα διαβατηρίου ")) << dialogs.messages[0].toStdString();
  EXPECT_TRUE(dialogs.messages[0].contains("05-12-2.JPG"));
  EXPECT_TRUE(w.imgPassport->pixmap().isNull());
  w.btNextPassport->click();
  // The damaged file still counts as the second picture, so the next click wraps to the first.
  EXPECT_EQ(w.CurrentPassport, 1);
  EXPECT_FALSE(w.imgPassport->pixmap().isNull());

  TfrmOldGuestsPassportsAll all;
  setUp(all);
  all.show();
  // One message came from the first viewer, so this one added just one more.
  EXPECT_EQ(dialogs.messages.size(), 2);
  EXPECT_FALSE(all.Images[0]->pixmap().isNull());
  EXPECT_TRUE(all.Images[1]->pixmap().isNull());
}

TEST_F(Passports, ABookingsPicturesAreThoseOfItsArrivalAndPresentRoom) {
  TBooking b;
  b.arrival = arrival;
  b.room_number = "12";
  b.break_date = QDate(2021, 8, 9);
  b.break_room_number = "14";
  struct Case {
    int status;
    bool moveDone;
    bool shown;
    QString room;
  };
  // Status 2 appears twice: the room is 12 until the move is done, then 14. Statuses 0, 6 and 4
  // yield no pictures.
  const QList<Case> cases{{2, false, true, "12"}, {3, true, true, "14"}, {2, true, true, "14"},
                          {0, false, false, ""},  {6, false, false, ""}, {4, false, false, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.status);
    b.booking_status = c.status;
    b.break_done = c.moveDone;
    TStayPictures stay;
    EXPECT_EQ(StayPicturesOf(b, PassportsFolder, stay), c.shown);
    if (!c.shown) continue;
    EXPECT_EQ(stay.folder, path.Folder);
    EXPECT_EQ(stay.day, "05");
    EXPECT_EQ(stay.room, c.room);
  }
}

TEST_F(Passports, AnExtendedStayGetsCopiesAndKeepsWhatItHas) {
  picture(1);
  picture(2);
  picture(4);
  const QDate next(2021, 9, 1);
  picture(2, {50, 50}, "15", next);  // the new stay has its own second picture already
  const QStringList copied = CopyPassportsToStay(arrival, "12", next, "15");
  // Only picture 1 is copied: 2 already exists at the new stay, and 4 lies beyond the gap at 3.
  EXPECT_EQ(copied, QStringList{PassportPicturePath(PassportsFolder, next, "15", 1)});
  EXPECT_EQ(StayPassportFiles(PassportsPath(next, PassportsFolder).Folder, "01", "15", 10).size(), 2);
  // The 50x50 size proves the existing picture wasn't overwritten by the 200x100 one.
  EXPECT_EQ(QImage(PassportPicturePath(PassportsFolder, next, "15", 2)).size(), QSize(50, 50));
  EXPECT_EQ(QImage(PassportPicturePath(PassportsFolder, next, "15", 1)).size(), QSize(200, 100));
  // The old stay keeps its pictures.
  EXPECT_EQ(StayPassportFiles(path.Folder, path.Day, "12", 10).size(), 2);
}
