// The QR code of a booking: its text, and the bitmap decoded back by an independent reader
// (zbarimg) to the same UTF-8 text.
#include "ListFixture.h"

#include "bookings/BookingQrCode.h"
#include "platform/qr/QrCode.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

namespace {
TBooking Smith() {
  TBooking b;
  b.room_number = "12";
  b.lead_name = "SMITH";
  b.arrival = QDate(2024, 7, 10);
  b.departure = QDate(2024, 7, 14);
  b.food = "HB";
  b.pax = 2;
  return b;
}

// The text zbarimg reads from a picture file; empty when it finds no symbol.
QByteArray Decode(const QString& file) {
  QProcess p;
  p.start("zbarimg", {"--quiet", "--raw", "-Sbinary", file});
  if (!p.waitForFinished(60000)) return {};
  QByteArray out = p.readAllStandardOutput();
  if (out.endsWith('\n')) out.chop(1);  // the line end zbarimg adds after each symbol
  return out;
}
}  // namespace

TEST(BookingQr, TextOfTheBooking) {
  const QString end = "\n\r";
  const QString seven = "Room Num  : 12" + end + "Lead Name : SMITH" + end + "Days      : 4" + end +
                        "Arrival   : Τετάρτη  10/07/24" + end + "Departure : Κυριακή  14/07/24" + end +
                        "Board     : HB" + end + "Pax       : 2";
  TBooking b = Smith();
  EXPECT_EQ(BookingQrText(b), seven + end);
  b.inf = 1;
  EXPECT_EQ(BookingQrText(b), seven + end + "Inf       : 1");
  b.inf = 0;
  b.food.clear();
  EXPECT_TRUE(BookingQrText(b).contains("\n\rBoard     : \n\r"));
}

TEST(BookingQr, BitmapDecodesToTheText) {
  QTemporaryDir dir;
  const QString file = dir.filePath("QRBooking.bmp");
  TBooking b = Smith();
  b.lead_name = "ΠΑΠΑΔΟΠΟΥΛΟΣ Ζωή";
  b.inf = 1;
  const QString text = BookingQrText(b);
  SaveQRCodeBitmap(file, text);
  const QImage image(file, "BMP");
  ASSERT_FALSE(image.isNull());
  // 10 pixels a module and a border of 4 modules: a square of (modules + 8) x 10 pixels.
  EXPECT_EQ(image.width(), image.height());
  EXPECT_EQ(image.width() % 10, 0);
  EXPECT_EQ(image.pixelColor(0, 0), QColor(Qt::white));
  EXPECT_EQ(image.pixelColor(40, 40), QColor(Qt::black));  // the finder's corner
  EXPECT_EQ(Decode(file), text.toUtf8());
  // The next code overwrites the file.
  SaveQRCodeBitmap(file, BookingQrText(Smith()));
  EXPECT_EQ(Decode(file), BookingQrText(Smith()).toUtf8());
  EXPECT_THROW(SaveQRCodeBitmap(dir.filePath("missing/QRBooking.bmp"), "x"), std::runtime_error);
  EXPECT_THROW(QrCodeImage(QString(4000, QChar(u'Ω'))), std::runtime_error);
}

class BookingQrFile : public ListFixture {};

TEST_F(BookingQrFile, WrittenFromTheStoredBookingIntoTheTemporaryFolder) {
  QTemporaryDir dir;
  const QByteArray savedTemp = qgetenv("TEMP");
  qputenv("TEMP", dir.path().toUtf8());
  const int id = add({.number = "Q1",
                      .room = "101",
                      .arrival = {2026, 7, 10},
                      .departure = {2026, 7, 12},
                      .name = "ΖΩΗ",
                      .food = "BB"});
  const QString file = WriteBookingQrCode(*db, id);
  qputenv("TEMP", savedTemp);
  EXPECT_EQ(QFileInfo(file).absolutePath(), QFileInfo(dir.path()).absoluteFilePath());
  EXPECT_EQ(QFileInfo(file).fileName(), "QRBooking.bmp");
  EXPECT_TRUE(QString::fromUtf8(Decode(file)).startsWith("Room Num  : 101\n\rLead Name : ΖΩΗ\n\rDays      : 2"));
  EXPECT_THROW(WriteBookingQrCode(*db, id + 100), std::runtime_error);
}
