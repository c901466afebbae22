// The one way an export is saved, driven at the real boxes on the offscreen screen: the folder
// or the save dialog, the write, the message when it fails, the question whether to open it.
#include "common/ExportFile.h"
#include "support/ScreenUser.h"
#include "support/WorkingFolder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {
QByteArray Content(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<none>");
}

// The writer handed to SaveExport. WriteOnly truncates, so "older" becomes exactly "new" with no
// tail left. QFile creates no folders, so under d + "missing" the open fails and this returns
// false, which leads that row to the failure message.
bool WriteNew(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::WriteOnly) && f.write("new") == 3;
}
}  // namespace

TEST(ExportPath, FolderOrDialogWriteMessageAndQuestion) {
  QTemporaryDir dir;
  // Rows without a folder expect their file in this one. Declared after dir, so it is destroyed
  // first, while the folder still exists.
  const ScopedWorkingFolder here(dir.path());
  ASSERT_TRUE(here.moved());
  // Canonical, so symbolic links in the temporary path cannot make an expected path differ from
  // the reported one; the final slash lets rows append a bare name.
  const QString d = QDir(dir.path()).canonicalPath() + u'/';
  const QString ask = QStringLiteral("Να ανοίξω το αρχείο %1;");
  const QString after = QStringLiteral("Δύο κρατήσεις χωρίς δωμάτιο.");
  // The dialog's own question, in the program's Greek for Qt.
  const QString replace = QStringLiteral("Το older.xls υπάρχει ήδη.\nΘέλετε να το αντικαταστήσετε;");
  struct Case {
    const char* what;
    TExportFile how;
    // Answers in the order the boxes come. An empty one accepts the dialog's proposal or dismisses
    // a plain message.
    QStringList steps;
    // Also true in the cancelled row, where the message must still be absent from seen.
    bool sayAfter;
    QString written;   // what the export returns; empty: nothing reported as done
    QStringList seen;  // the boxes, in order
    bool opened;
    QByteArray older;  // what "older.xls" holds afterwards
  };
  // A row a case.
  // clang-format off
  const Case cases[] = {
      {"the folder; opened",
       {.folder = d, .name = "Κρατήσεις", .openCaption = "Εξαγωγή κρατήσεων"}, {"Ναι"}, false,
       d + "Κρατήσεις.xls", {ask.arg(d + "Κρατήσεις.xls")}, true, "older"},
      {"the folder without its separator; not opened, the export's own words first",
       {.folder = dir.path(), .name = "Πλάνο", .openCaption = "Εξαγωγή πλάνου"}, {"", "Όχι"}, true,
       dir.path() + "/Πλάνο.xls", {after, ask.arg(dir.path() + "/Πλάνο.xls")}, false, "older"},
      {"a folder that cannot take the file: the message, the export's words, nothing offered",
       {.folder = d + "missing", .name = "Πλάνο", .openCaption = "Εξαγωγή πλάνου"}, {"", ""}, true,
       {}, {MsgExportFailed, after}, false, "older"},
      {"no question asked by an export without one; characters no file name takes",
       {.folder = d, .name = "ΑΠΟΔΕΙΞΕΙΣ A/B: C"}, {}, false,
       d + "ΑΠΟΔΕΙΞΕΙΣ A_B_ C.xls", {}, false, "older"},
      {"the dialog's proposal, with its extension",
       {.name = "Κρατήσεις", .openCaption = "Εξαγωγή κρατήσεων"}, {"", "Όχι"}, false,
       d + "Κρατήσεις.xls", {"<file dialog> Κρατήσεις.xls", ask.arg(d + "Κρατήσεις.xls")}, false, "older"},
      {"the dialog cancelled: nothing written, nothing said",
       {.name = "Κρατήσεις"}, {"Άκυρο"}, true,
       {}, {"<file dialog> Κρατήσεις.xls"}, false, "older"},
      {"a typed name without extension over an older file: asked first, refused, cancelled",
       {.name = "Κρατήσεις"}, {"older", "Όχι", "Άκυρο"}, false,
       {}, {"<file dialog> Κρατήσεις.xls", replace, "<file dialog> older"}, false, "older"},
      {"… replaced when the user says so",
       {.name = "Κρατήσεις"}, {"older", "Ναι"}, false,
       d + "older.xls", {"<file dialog> Κρατήσεις.xls", replace}, false, "new"},
      {"a typed name with a point in it still ends in .xls",
       {.proposed = d + "emails.xls"}, {"Πλάνο 15.12"}, false,
       d + "Πλάνο 15.12.xls", {"<file dialog> emails.xls"}, false, "older"},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Rows reuse names such as "Κρατήσεις.xls"; a leftover would bring up the replace question and
    // upset the file count.
    for (const QString& f : QDir(d).entryList(QDir::Files)) QFile::remove(d + f);
    {
      // The inner block closes the file, flushing its five bytes before the export looks at the
      // folder.
      QFile older(d + "older.xls");
      ASSERT_TRUE(older.open(QIODevice::WriteOnly) && older.write("older") == 5);
    }
    ScreenWithoutDesktop screen;
    // Must exist before SaveExport, because the boxes are answered while that call runs.
    ScreenUser user(c.steps);
    const QString written = SaveExport(c.how, WriteNew, [&] {
      if (c.sayAfter) ShowMessage(after);
    });
    EXPECT_EQ(written, c.written);
    EXPECT_EQ(user.seen, c.seen);
    // A step left over means that an expected box never appeared.
    EXPECT_TRUE(user.left().isEmpty()) << user.left().join('|').toStdString();
    EXPECT_EQ(screen.opened, c.opened ? QStringList{c.written} : QStringList());
    if (!c.written.isEmpty()) EXPECT_EQ(Content(c.written), "new");
    EXPECT_EQ(Content(d + "older.xls"), c.older);
    // One file when nothing was written or "older.xls" itself was replaced, otherwise two. This
    // catches strays, such as an extra "older" without its extension.
    EXPECT_EQ(QDir(d).entryList(QDir::Files).size(), c.written.isEmpty() || c.written == d + "older.xls" ? 1 : 2)
        << QDir(d).entryList(QDir::Files).join('|').toStdString();
  }
}
