// Qt's own windows speak Greek whatever the system's locale, and window captions are exactly the
// program's own.
#include "platform/ui/QtTextsGreek.h"

#include <QColorDialog>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QWindow>
#include <gtest/gtest.h>

// Checks Qt's button, dialog and calendar texts, then a window's caption; neither test installs a
// translator or sets a locale itself, so Greek must already be in force.
TEST(GreekQt, StandardButtonsColourChooserAndDayNames) {
  QDialogButtonBox box(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Yes | QDialogButtonBox::No);
  EXPECT_EQ(box.button(QDialogButtonBox::Cancel)->text(), "Άκυρο");
  EXPECT_EQ(box.button(QDialogButtonBox::Yes)->text(), "&Ναι");

  QColorDialog chooser;
  // A native chooser would leave no Qt labels to search.
  chooser.setOption(QColorDialog::DontUseNativeDialog);
  QStringList labels;
  for (QLabel* l : chooser.findChildren<QLabel*>()) labels << l->text();
  EXPECT_TRUE(labels.contains("&Βασικά χρώματα")) << labels.join("|").toStdString();
  EXPECT_FALSE(labels.contains("&Basic colors"));

  EXPECT_EQ(QLocale().dayName(1, QLocale::LongFormat), "Δευτέρα");
  // The standalone form is the nominative; monthName() gives the genitive used within dates,
  // Μαρτίου.
  EXPECT_EQ(QLocale().standaloneMonthName(3), "Μάρτιος");
}

TEST(GreekQt, CaptionsGetNothingAppended) {
  QDialog d;
  d.setWindowTitle("Δωμάτια");
  // Showing creates the window behind the dialog; until then windowHandle() is null.
  d.show();
  EXPECT_EQ(d.windowHandle()->title(), "Δωμάτια");
}
