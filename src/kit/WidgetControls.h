#pragma once
// The makers of the controls every window builds: each control gets its specified name as its
// objectName (tests and the code find it by that name), and a text edit of a stored field takes
// its limit from the record table, so an edit can never hold more than its column stores.
//
//   edName = MakeTextEdit(this, "edName", TourOperTable(), "name", 40);
//
// A new window builds its controls with these instead of `new` and a handful of setters; the
// kit's own controls (TTextEdit, TMoneyEdit, TLookupCombo, TNavigator, TPrinterButton,
// TColorButton, TRadioGroup) are made here or by their constructors.

#include "data/RecordTable.h"
#include "kit/WidgetTextEdit.h"
#include "platform/core/Money.h"

#include <QColor>
#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <initializer_list>
#include <stdexcept>

class QAbstractItemModel;
class QAbstractSpinBox;
class QAction;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QGridLayout;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QObject;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTableView;
class QToolButton;
class QWidget;
class TLookupCombo;
class TMoneyEdit;

enum class TLetters { AsTyped, Capitals };

// A text edit whose typed text keeps to maxChars characters (0: none) and, when maxLength > 0,
// a line edit's maxLength (which also holds for texts the program shows).
TTextEdit* MakeTextEdit(QWidget* parent, const QString& name, int maxChars, int maxLength = 0,
                        TLetters letters = TLetters::AsTyped);

// A text edit of the table's column: its limit is the column's (characters, or bytes for a
// column that counts bytes); a column the table does not have throws std::logic_error.
template <class R>
TTextEdit* MakeTextEdit(QWidget* parent, const QString& name, const TRecordTable<R>& table, const QString& column,
                        int maxLength = 0, TLetters letters = TLetters::AsTyped) {
  const TRecordColumn<R>& c = table.column(column);
  TTextEdit* e = MakeTextEdit(parent, name, c.maxChars, maxLength, letters);
  if (c.flags & cfBytes) e->setMaxBytes(c.maxChars);
  return e;
}

// A box for a whole number (TNumberEdit) within [low, high]. Its window names it for the
// messages about what is typed into it: by a label whose buddy it is (MakeFieldLabel,
// PlaceUnderCaption, a form's row), else by SetFieldCaption (a column's caption and its row).
QSpinBox* MakeSpinEdit(QWidget* parent, const QString& name, int low, int high, int value = 0);
// A spin edit that shows 0 as an empty box (columns of days and discounts where an empty box
// means none); a box the user empties reads as 0.
QSpinBox* MakeBlankZeroSpinEdit(QWidget* parent, const QString& name, int low, int high);
// Money typed with the given decimals within [low, high]; never through a double.
TMoneyEdit* MakeMoneyEdit(QWidget* parent, const QString& name, Money low, Money high, int decimals = 2);
QCheckBox* MakeCheckBox(QWidget* parent, const QString& name, const QString& caption);
QPushButton* MakeButton(QWidget* parent, const QString& name, const QString& caption, const QString& hint = {});
// A small flat "X" (or other text) button beside an edit, left out of the Enter key's default.
QToolButton* MakeToolButton(QWidget* parent, const QString& name, const QString& text, const QString& hint = {});
// A keyed drop-down list (TLookupCombo), empty.
TLookupCombo* MakeLookupCombo(QWidget* parent, const QString& name);
// A plain drop-down list of fixed items.
QComboBox* MakeComboBox(QWidget* parent, const QString& name, const QStringList& items = {});
// A date picker (TDateEdit: dates typed as a front desk types them, two-digit years by the
// program's rule) with a calendar pop-up; withDayZero lets it show day zero (1899-12-30) as
// "no date", shown empty.
QDateEdit* MakeDateEdit(QWidget* parent, const QString& name, const QString& format = QStringLiteral("dd/MM/yy"),
                        bool withDayZero = false);
// What MakeDateEdit sets on its picker: the format, the calendar and the range of day zero.
void SetUpDateEdit(QDateEdit* e, const QString& format, bool withDayZero);
// For a date or number the window acts on at once, correcting it or checking it against stored
// data (a departure moved after its arrival, a stay's room checked again, nights raised to a room
// move): the window hears of a typed value only once it is typed whole (Enter, the box left, the
// arrows, the calendar), never of a day typed into the month the field still shows nor of the
// first digit of a number.
void ReadWhenTypedWhole(QAbstractSpinBox* box);
// A read-only line edit that shows a value the window does not let the user change.
QLineEdit* MakeReadOnlyEdit(QWidget* parent, const QString& name, int minimumWidth = 0);
// How a read-only edit stands in its window: a width in pixels (0 leaves it to the layout), a
// text limit in characters, amounts right-aligned, and a result box that Tab passes by.
struct TReadOnlyEditLook {
  int minimumWidth = 0;
  int maximumWidth = 0;
  int fixedWidth = 0;
  int maxLength = 0;
  bool rightAligned = false;
  bool noFocus = false;
};
QLineEdit* MakeReadOnlyEdit(QWidget* parent, const QString& name, const TReadOnlyEditLook& look);
// A label; name may be empty (most captions keep no name). bold and pointDelta change its font.
QLabel* MakeLabel(QWidget* parent, const QString& name, const QString& text, bool bold = false, int pointDelta = 0);
// A label beside a field that names it (its buddy): a message about what was typed into the
// field names it by this text.
QLabel* MakeFieldLabel(QWidget* parent, const QString& text, QWidget* field);
// A bold heading over a group of settings, in the given colour (the window text's when none).
QLabel* MakeHeading(QWidget* parent, const QString& text, const QColor& color = {});
// A memo of lines without wrapping; fixedPitch sets "Courier New", as the printouts are laid out.
QPlainTextEdit* MakeMemo(QWidget* parent, const QString& name, bool readOnly, bool fixedPitch = true);
// A read-only grid that selects whole rows, one at a time.
QTableView* MakeGridView(QWidget* parent, const QString& name);
// The stored colours of a grid's rows and of every other row (alternating rows switched on); a
// code that names no colour keeps the theme's.
void SetGridRowColors(QTableView* grid, std::uint32_t baseCode, std::uint32_t alternateCode);
// A panel's background in a stored colour; a code that names no colour keeps the theme's (the
// panel then lets its parent show through). Applied again whenever the parameters change.
void SetPanelColor(QWidget* panel, std::uint32_t code);
// A grid of computed texts shown whole (counts, labels): no headers, no selection, no focus,
// rows of the given height, over the model given.
QTableView* MakeTextGridView(QWidget* parent, const QString& name, QAbstractItemModel* model, int rowHeight);

// A captioned group of radio buttons in a row, named and captioned as given; the first is
// checked. Each button is handed back through its pointer.
struct TRadioItem {
  QRadioButton** button;
  QString name;
  QString caption;
};
QGroupBox* MakeRadioButtons(QWidget* parent, const QString& caption, std::initializer_list<TRadioItem> items);

// The caption at (row, column), the control under it; returns the caption's label.
QLabel* PlaceUnderCaption(QGridLayout& grid, int row, int column, const QString& caption, QWidget* control,
                          int span = 1);
// A named push button at the end of a button row.
QPushButton* AddButton(QHBoxLayout& row, QWidget* parent, const QString& name, const QString& caption);
// A named entry at the end of a menu or menu bar; triggering it runs handler (through the error
// guard) for as long as receiver lives. Without a handler the caller connects the entry itself.
QAction* AddMenuAction(QWidget* menu, const QString& name, const QString& caption, QObject* receiver = nullptr,
                       std::function<void()> handler = {});
