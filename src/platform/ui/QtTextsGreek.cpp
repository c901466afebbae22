/*
 * Gives Greek wording to the texts of Qt's own dialogs and input fields. UseGreekForQt sets the
 * default locale and installs one translator object; from then on Qt asks its translate method for
 * each text it looks up. That method searches a hash built once from the fixed list of rows, keyed
 * by context and English source together. A text without a row yields a null string, which lets Qt
 * go on to other translators and finally to the English source.
 */
#include "platform/ui/QtTextsGreek.h"

#include <QCoreApplication>
#include <QHash>
#include <QLocale>

namespace {
// One row of the list. Context and source together form the key and must equal what Qt passes,
// character for character, including the ampersand of a mnemonic: "&Open" and "Open" under
// QFileDialog are separate rows.
struct TText {
  const char* context;
  const char* source;
  const char* greek;
};

// The texts as Qt 6 writes them, with their mnemonics.
const TText Texts[] = {
    {"QPlatformTheme", "OK", "OK"},
    {"QPlatformTheme", "Save", "Αποθήκευση"},
    {"QPlatformTheme", "Save All", "Αποθήκευση όλων"},
    {"QPlatformTheme", "Open", "Άνοιγμα"},
    {"QPlatformTheme", "&Yes", "&Ναι"},
    {"QPlatformTheme", "Yes to &All", "Ναι σε &όλα"},
    {"QPlatformTheme", "&No", "Ό&χι"},
    {"QPlatformTheme", "N&o to All", "Όχι σε ό&λα"},
    {"QPlatformTheme", "Abort", "Διακοπή"},
    {"QPlatformTheme", "Retry", "Επανάληψη"},
    {"QPlatformTheme", "Ignore", "Παράβλεψη"},
    {"QPlatformTheme", "Close", "Κλείσιμο"},
    {"QPlatformTheme", "Cancel", "Άκυρο"},
    {"QPlatformTheme", "Discard", "Απόρριψη"},
    {"QPlatformTheme", "Help", "Βοήθεια"},
    {"QPlatformTheme", "Apply", "Εφαρμογή"},
    {"QPlatformTheme", "Reset", "Επαναφορά"},
    {"QPlatformTheme", "Restore Defaults", "Επαναφορά προεπιλογών"},
    {"QMessageBox", "Show Details...", "Λεπτομέρειες..."},
    {"QMessageBox", "Hide Details...", "Απόκρυψη λεπτομερειών..."},
    {"QColorDialog", "Hu&e:", "Α&πόχρωση:"},
    {"QColorDialog", "&Sat:", "&Κορεσμός:"},
    {"QColorDialog", "&Val:", "&Τιμή:"},
    {"QColorDialog", "&Red:", "Κ&όκκινο:"},
    {"QColorDialog", "&Green:", "&Πράσινο:"},
    {"QColorDialog", "Bl&ue:", "&Μπλε:"},
    {"QColorDialog", "A&lpha channel:", "Δια&φάνεια:"},
    {"QColorDialog", "&HTML:", "&HTML:"},
    {"QColorDialog", "Select Color", "Επιλογή χρώματος"},
    {"QColorDialog", "&Basic colors", "&Βασικά χρώματα"},
    {"QColorDialog", "&Custom colors", "&Προσαρμοσμένα χρώματα"},
    {"QColorDialog", "&Add to Custom Colors", "Προσ&θήκη στα προσαρμοσμένα"},
    {"QColorDialog", "&Pick Screen Color", "&Λήψη χρώματος από την οθόνη"},
    {"QColorDialog", "Cursor at %1, %2\nPress ESC to cancel", "Δείκτης στο %1, %2\nEsc για ακύρωση"},
    {"QFileDialog", "Look in:", "Αναζήτηση σε:"},
    {"QFileDialog", "File &name:", "Όνομα &αρχείου:"},
    {"QFileDialog", "Files of type:", "Αρχεία τύπου:"},
    {"QFileDialog", "Back", "Πίσω"},
    {"QFileDialog", "Forward", "Εμπρός"},
    {"QFileDialog", "Parent Directory", "Γονικός φάκελος"},
    {"QFileDialog", "Create New Folder", "Νέος φάκελος"},
    {"QFileDialog", "List View", "Λίστα"},
    {"QFileDialog", "Detail View", "Λεπτομέρειες"},
    {"QFileDialog", "&Open", "Ά&νοιγμα"},
    {"QFileDialog", "&Save", "Απο&θήκευση"},
    {"QFileDialog", "&Choose", "Ε&πιλογή"},
    {"QFileDialog", "Open", "Άνοιγμα"},
    {"QFileDialog", "Save As", "Αποθήκευση ως"},
    {"QFileDialog", "Find Directory", "Επιλογή φακέλου"},
    {"QFileDialog", "Directory:", "Φάκελος:"},
    {"QFileDialog", "All Files (*)", "Όλα τα αρχεία (*)"},
    {"QFileDialog", "New Folder", "Νέος φάκελος"},
    {"QFileDialog", "Recent Places", "Πρόσφατα"},
    {"QFileDialog", "My Computer", "Ο υπολογιστής μου"},
    {"QFileDialog", "Computer", "Υπολογιστής"},
    {"QFileDialog", "&Rename", "&Μετονομασία"},
    {"QFileDialog", "&Delete", "&Διαγραφή"},
    {"QFileDialog", "Show &hidden files", "Εμφάνιση &κρυφών αρχείων"},
    {"QFileDialog", "&New Folder", "&Νέος φάκελος"},
    {"QFileDialog", "%1 already exists.\nDo you want to replace it?",
     "Το %1 υπάρχει ήδη.\nΘέλετε να το αντικαταστήσετε;"},
    {"QFileDialog", "%1\nFile not found.\nPlease verify the correct file name was given.",
     "%1\nΤο αρχείο δεν βρέθηκε.\nΕλέγξτε το όνομα του αρχείου."},
    {"QFileDialog", "Are you sure you want to delete '%1'?", "Να διαγραφεί το «%1»;"},
    {"QFileSystemModel", "Name", "Όνομα"},
    {"QFileSystemModel", "Size", "Μέγεθος"},
    {"QFileSystemModel", "Type", "Τύπος"},
    {"QFileSystemModel", "Kind", "Είδος"},
    {"QFileSystemModel", "Date Modified", "Τροποποίηση"},
    {"QFileSystemModel", "Folder", "Φάκελος"},
    {"QWidgetTextControl", "&Undo", "&Αναίρεση"},
    {"QWidgetTextControl", "&Redo", "Ακύρωση α&ναίρεσης"},
    {"QWidgetTextControl", "Cu&t", "Α&ποκοπή"},
    {"QWidgetTextControl", "&Copy", "Α&ντιγραφή"},
    {"QWidgetTextControl", "&Paste", "&Επικόλληση"},
    {"QWidgetTextControl", "Delete", "Διαγραφή"},
    {"QWidgetTextControl", "Select All", "Επιλογή όλων"},
    {"QLineEdit", "&Undo", "&Αναίρεση"},
    {"QLineEdit", "&Redo", "Ακύρωση α&ναίρεσης"},
    {"QLineEdit", "Cu&t", "Α&ποκοπή"},
    {"QLineEdit", "&Copy", "Α&ντιγραφή"},
    {"QLineEdit", "&Paste", "&Επικόλληση"},
    {"QLineEdit", "Delete", "Διαγραφή"},
    {"QLineEdit", "Select All", "Επιλογή όλων"},
    {"QAbstractSpinBox", "&Select All", "&Επιλογή όλων"},
    {"QAbstractSpinBox", "&Step up", "&Αύξηση"},
    {"QAbstractSpinBox", "Step &down", "&Μείωση"},
    {"QCalendarWidget", "Previous Month", "Προηγούμενος μήνας"},
    {"QCalendarWidget", "Next Month", "Επόμενος μήνας"},
    {"QCalendarWidget", "Today", "Σήμερα"},
    {"QCalendarWidget", "Week", "Εβδ."},
    {"QShortcut", "Ctrl", "Ctrl"},
};

// Builds the hash on the first call and returns the same one afterwards; the initialization of a
// local static is thread-safe. The control character 0x1F separates the two halves of a key, so
// "QFileDialog" with "Open" cannot run together with another pair, and the same word can have its
// own Greek text in each context: "Delete" is a key under both QLineEdit and QWidgetTextControl.
const QHash<QString, QString>& Table() {
  static const QHash<QString, QString> table = [] {
    QHash<QString, QString> t;
    // For two rows with the same context and source, insert would keep the later one.
    for (const TText& x : Texts)
      t.insert(QString::fromLatin1(x.context) + u'\x1f' + QString::fromUtf8(x.source), QString::fromUtf8(x.greek));
    return t;
  }();
  return table;
}
}  // namespace

// The disambiguation text and the plural count are ignored, so a source text has one Greek form
// per context. The key must be put together exactly as in Table(), with the same separator and the
// same decodings, or no row would be found.
QString TQtTextsGreek::translate(const char* context, const char* sourceText, const char*, int) const {
  if (!context || !sourceText) return {};
  return Table().value(QString::fromLatin1(context) + u'\x1f' + QString::fromUtf8(sourceText));
}

// Needs the application object to exist, since installTranslator fails without one. The default
// locale is set on every call and applies to QLocale objects default-constructed afterwards.
void UseGreekForQt() {
  QLocale::setDefault(QLocale(QLocale::Greek, QLocale::Greece));
  // Qt keeps only a pointer to an installed translator and does not own it, so the object is
  // static and outlives this call.
  static TQtTextsGreek texts;
  static bool installed = false;
  // The flag takes the result of the install: after a success further calls do not add the
  // translator again, while after a failure the next call tries once more.
  if (!installed) installed = QCoreApplication::installTranslator(&texts);
}
