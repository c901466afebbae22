/*
 * Builds Qt widgets with shared settings, so that windows need not repeat them. A maker creates
 * its widget under the given parent, which owns it from then on, sets it up and returns it for the
 * caller to lay out. Makers build on one another: headings and field labels start from MakeLabel,
 * and the text grid starts from MakeGridView and then changes some of its choices. The colour
 * setters work on existing widgets and can be called repeatedly, because their fallback comes from
 * the application's palette. No state is kept here between calls.
 */
#include "kit/WidgetControls.h"

#include "kit/WidgetGridHeader.h"

#include "common/ColorCodes.h"
#include "common/ParamsColors.h"
#include "kit/WidgetDateEdit.h"
#include "kit/WidgetNumberEdit.h"

#include "kit/WidgetMoneyEdit.h"
#include "platform/core/Dates.h"
#include "platform/ui/ErrorGuard.h"
#include "kit/WidgetLookupCombo.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableView>
#include <QToolButton>

namespace {
// A number box in which 0 and an empty text stand for each other. The three overrides belong
// together: one shows 0 as nothing, one reads nothing as 0, and one accepts the empty text while
// it is being edited. Changing one alone would break the round trip.
class TBlankZeroSpin : public TNumberEdit {
public:
  using TNumberEdit::TNumberEdit;

protected:
  QString NumberText(int value) const override { return value == 0 ? QString() : TNumberEdit::NumberText(value); }
  int valueFromText(const QString& text) const override {
    return text.trimmed().isEmpty() ? 0 : TNumberEdit::valueFromText(text);
  }
  // Blanks count as empty too, matching the trim in valueFromText; any other text is left to the
  // base class.
  QValidator::State validate(QString& text, int& pos) const override {
    return text.trimmed().isEmpty() ? QValidator::Acceptable : TNumberEdit::validate(text, pos);
  }
};

// Returns the pointer with its own type, so a maker can create and name a widget in one
// expression. An empty name leaves objectName unset.
template <class W>
W* Named(W* w, const QString& name) {
  if (!name.isEmpty()) w->setObjectName(name);
  return w;
}

// The stored colour of a code, or the theme's colour of the role for a code that names none
// (also when another colour was applied before).
QColor ColorOrTheme(TColor code, QPalette::ColorRole role) {
  // The application's palette is asked, not the widget's: the widget's may still hold a colour set
  // by an earlier call, which would then pass for the theme's.
  const QColor c = ColorFromCode(code, QApplication::palette());
  return c.isValid() ? c : QApplication::palette().color(role);
}
}  // namespace

TTextEdit* MakeTextEdit(QWidget* parent, const QString& name, int maxChars, int maxLength, TLetters letters) {
  auto* e = Named(new TTextEdit(parent), name);
  // Skipped for 0, since a line edit with a maximum length of 0 would hold no text at all.
  if (maxLength > 0) e->setMaxLength(maxLength);
  e->setMaxChars(maxChars);
  e->setUpperCase(letters == TLetters::Capitals);
  return e;
}

QSpinBox* MakeSpinEdit(QWidget* parent, const QString& name, int low, int high, int value) {
  auto* s = Named(new TNumberEdit(parent), name);
  // The range comes before the value, because a spin box clamps a value to the range in force:
  // with QSpinBox's usual 0 to 99, a value of 250 would end up as 99.
  s->setRange(low, high);
  s->setValue(value);
  return s;
}

QSpinBox* MakeBlankZeroSpinEdit(QWidget* parent, const QString& name, int low, int high) {
  auto* s = Named(new TBlankZeroSpin(parent), name);
  s->setRange(low, high);
  // Also subject to the range just set: with a low of 1 the box starts at 1, not empty.
  s->setValue(0);
  return s;
}

TMoneyEdit* MakeMoneyEdit(QWidget* parent, const QString& name, Money low, Money high, int decimals) {
  auto* e = Named(new TMoneyEdit(parent), name);
  e->setRange(low, high);
  e->setDecimals(decimals);
  return e;
}

QCheckBox* MakeCheckBox(QWidget* parent, const QString& name, const QString& caption) {
  return Named(new QCheckBox(caption, parent), name);
}

QPushButton* MakeButton(QWidget* parent, const QString& name, const QString& caption, const QString& hint) {
  auto* b = Named(new QPushButton(caption, parent), name);
  if (!hint.isEmpty()) b->setToolTip(hint);
  return b;
}

QToolButton* MakeToolButton(QWidget* parent, const QString& name, const QString& text, const QString& hint) {
  auto* b = Named(new QToolButton(parent), name);
  b->setText(text);
  b->setAutoRaise(true);
  if (!hint.isEmpty()) b->setToolTip(hint);
  return b;
}

TLookupCombo* MakeLookupCombo(QWidget* parent, const QString& name) { return Named(new TLookupCombo(parent), name); }

QComboBox* MakeComboBox(QWidget* parent, const QString& name, const QStringList& items) {
  auto* c = Named(new QComboBox(parent), name);
  c->addItems(items);
  return c;
}

QDateEdit* MakeDateEdit(QWidget* parent, const QString& name, const QString& format, bool withDayZero) {
  auto* e = Named(new TDateEdit(parent), name);
  SetUpDateEdit(e, format, withDayZero);
  return e;
}

void SetUpDateEdit(QDateEdit* e, const QString& format, bool withDayZero) {
  e->setDisplayFormat(format);
  e->setCalendarPopup(true);
  if (withDayZero) {
    e->setMinimumDate(DayZero());
    // Qt shows this text in place of the minimum date, which is why day zero is made the minimum
    // above. It is a space because an empty string switches the special text off.
    e->setSpecialValueText(QStringLiteral(" "));
  }
}

void ReadWhenTypedWhole(QAbstractSpinBox* box) { box->setKeyboardTracking(false); }

QLineEdit* MakeReadOnlyEdit(QWidget* parent, const QString& name, int minimumWidth) {
  return MakeReadOnlyEdit(parent, name, TReadOnlyEditLook{.minimumWidth = minimumWidth});
}

QLineEdit* MakeReadOnlyEdit(QWidget* parent, const QString& name, const TReadOnlyEditLook& look) {
  auto* e = Named(new QLineEdit(parent), name);
  e->setReadOnly(true);
  if (look.minimumWidth > 0) e->setMinimumWidth(look.minimumWidth);
  if (look.maximumWidth > 0) e->setMaximumWidth(look.maximumWidth);
  // A fixed width sets both the minimum and the maximum, so coming last it wins over the two
  // widths above.
  if (look.fixedWidth > 0) e->setFixedWidth(look.fixedWidth);
  if (look.maxLength > 0) e->setMaxLength(look.maxLength);
  if (look.rightAligned) e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  if (look.noFocus) e->setFocusPolicy(Qt::NoFocus);
  return e;
}

QLabel* MakeLabel(QWidget* parent, const QString& name, const QString& text, bool bold, int pointDelta) {
  auto* l = Named(new QLabel(text, parent), name);
  // With neither asked for, the label gets no font of its own and goes on following its parent's.
  // Otherwise the size is relative: a 9 point font with a delta of 2 becomes 11, and a negative
  // delta shrinks it.
  if (bold || pointDelta) {
    QFont f = l->font();
    f.setBold(bold);
    if (pointDelta) f.setPointSize(f.pointSize() + pointDelta);
    l->setFont(f);
  }
  return l;
}

QLabel* MakeFieldLabel(QWidget* parent, const QString& text, QWidget* field) {
  QLabel* l = MakeLabel(parent, {}, text);
  l->setBuddy(field);
  return l;
}

QLabel* MakeHeading(QWidget* parent, const QString& text, const QColor& color) {
  QLabel* l = MakeLabel(parent, {}, text, true);
  // Without a valid colour the palette is left alone, so the heading keeps following the theme.
  if (color.isValid()) {
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, color);
    l->setPalette(p);
  }
  return l;
}

QPlainTextEdit* MakeMemo(QWidget* parent, const QString& name, bool readOnly, bool fixedPitch) {
  auto* m = Named(new QPlainTextEdit(parent), name);
  m->setReadOnly(readOnly);
  m->setLineWrapMode(QPlainTextEdit::NoWrap);
  if (fixedPitch) {
    QFont font(QStringLiteral("Courier New"));
    // Lets Qt choose another monospaced font where Courier New is not installed, so that columns
    // still line up.
    font.setStyleHint(QFont::Monospace);
    m->setFont(font);
  }
  return m;
}

QTableView* MakeGridView(QWidget* parent, const QString& name) {
  auto* grid = Named(new QTableView(parent), name);
  // Must precede the header settings below: they apply to the header installed at that moment and
  // would be lost with the one replaced here.
  grid->setHorizontalHeader(new TGridHeader(grid));
  grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid->setSelectionBehavior(QAbstractItemView::SelectRows);
  grid->setSelectionMode(QAbstractItemView::SingleSelection);
  grid->horizontalHeader()->setStretchLastSection(true);
  return grid;
}

void SetGridRowColors(QTableView* grid, std::uint32_t baseCode, std::uint32_t alternateCode) {
  QPalette p = grid->palette();
  p.setColor(QPalette::Base, ColorOrTheme(baseCode, QPalette::Base));
  p.setColor(QPalette::AlternateBase, ColorOrTheme(alternateCode, QPalette::AlternateBase));
  grid->setPalette(p);
  // The AlternateBase colour is painted only while this is on.
  grid->setAlternatingRowColors(true);
}

void SetPanelColor(QWidget* panel, std::uint32_t code) {
  QPalette p = panel->palette();
  p.setColor(QPalette::Window, ColorOrTheme(code, QPalette::Window));
  panel->setPalette(p);
  // For ClDefault the fill is switched off again, which also undoes a colour applied earlier; any
  // other code fills the panel.
  panel->setAutoFillBackground(code != ClDefault);
}

QTableView* MakeTextGridView(QWidget* parent, const QString& name, QAbstractItemModel* model, int rowHeight) {
  QTableView* grid = MakeGridView(parent, name);
  grid->setModel(model);
  grid->horizontalHeader()->hide();
  grid->verticalHeader()->hide();
  // The vertical header decides the row heights even while hidden, so the height is set on it.
  grid->verticalHeader()->setDefaultSectionSize(rowHeight);
  // Replaces the single selection that MakeGridView has set.
  grid->setSelectionMode(QAbstractItemView::NoSelection);
  grid->setFocusPolicy(Qt::NoFocus);
  return grid;
}

QGroupBox* MakeRadioButtons(QWidget* parent, const QString& caption, std::initializer_list<TRadioItem> items) {
  auto* box = new QGroupBox(caption, parent);
  auto* row = new QHBoxLayout(box);
  // Owned by the box, like the buttons and the layout, so all of them go when the box is deleted.
  // The group makes the buttons exclusive.
  auto* group = new QButtonGroup(box);
  bool first = true;
  for (const TRadioItem& item : items) {
    auto* b = Named(new QRadioButton(item.caption, box), item.name);
    group->addButton(b);
    // True for the first item alone. The item's button pointer is written through without a check,
    // so each item must point at a real variable.
    b->setChecked(first);
    first = false;
    row->addWidget(b);
    *item.button = b;
  }
  return box;
}

// Takes up two grid rows: a call with row 4 puts the caption in row 4 and the control in row 5, so
// the next pair below starts at row 6. Both cover span columns. The label's parent is the widget
// the grid is already installed on.
QLabel* PlaceUnderCaption(QGridLayout& grid, int row, int column, const QString& caption, QWidget* control, int span) {
  auto* label = new QLabel(caption, grid.parentWidget());
  label->setBuddy(control);
  grid.addWidget(label, row, column, 1, span);
  grid.addWidget(control, row + 1, column, 1, span);
  return label;
}

QPushButton* AddButton(QHBoxLayout& row, QWidget* parent, const QString& name, const QString& caption) {
  QPushButton* b = MakeButton(parent, name, caption);
  row.addWidget(b);
  return b;
}

QAction* AddMenuAction(QWidget* menu, const QString& name, const QString& caption, QObject* receiver,
                       std::function<void()> handler) {
  auto* a = new QAction(caption, menu);
  a->setObjectName(name);
  // QWidget::addAction only lists the action without taking ownership; the parent given in the
  // constructor deletes it.
  menu->addAction(a);
  // An empty std::function would throw when called, so none is connected. The handler is moved
  // into the lambda, which keeps it for as long as the connection lasts.
  if (handler) Connect(a, &QAction::triggered, receiver, [handler = std::move(handler)] { handler(); });
  return a;
}
