#include "kit/WidgetDateEdit.h"

#include "kit/WidgetEntryFinish.h"
#include "kit/WidgetFocus.h"
#include "platform/core/Clock.h"
#include "platform/core/Dates.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorGuard.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QLineEdit>
#include <QLocale>
#include <QSignalBlocker>
#include <algorithm>

namespace {
// Keys that only hold a modifier (Ctrl before Ctrl+A) end nothing being typed.
bool IsModifierKey(int key) {
  return key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt || key == Qt::Key_Meta ||
         key == Qt::Key_AltGr || key == Qt::Key_CapsLock || key == Qt::Key_NumLock;
}

int SectionOfCursor(const TDateEntry& e) {
  const QString& t = e.Text();
  return std::min(2, int(std::count_if(t.begin(), t.begin() + e.Cursor(), IsDateSeparator)));
}
}  // namespace

TDateEdit::TDateEdit(QWidget* parent) : QDateEdit(parent) {
  lineEdit()->installEventFilter(this);
  // A menu, a shortcut or a button that takes no focus acts on the date the entry ends with.
  finish_ = new TEntryFinish(
      this, [this] { return !isReadOnly() && EntryStands(); },
      [this] {
        // She stays in the field: at the section of the caret, as after a key that finishes.
        const int section = EntryStands() ? SectionOfCursor(*entry_) : currentSectionIndex();
        if (!FinishEntry(true)) return false;
        setCurrentSectionIndex(section);
        return true;
      });
  Connect(this, &QDateEdit::dateChanged, this, [this] {
    // Another date shown: the section a click selected in the text before is no longer there.
    clickedSection_ = -1;
    // A date shown with all four digits of its year wants the room of two more.
    const bool four = !IsDayZero(date()) && !ShowsAsItself(date());
    if (std::exchange(fourDigitsShown_, four) != four) updateGeometry();
  });
}

QSize TDateEdit::sizeHint() const {
  QSize hint = QDateEdit::sizeHint();
  hint.rwidth() += fontMetrics().horizontalAdvance(u'0') * (fourDigitsShown_ ? 3 : 1);
  return hint;
}

bool TDateEdit::TwoDigitYears() const {
  const QString format = displayFormat();
  return format.endsWith(QLatin1String("yy")) && !format.endsWith(QLatin1String("yyy"));
}

QValidator::State TDateEdit::validate(QString& input, int&) const {
  // A text being entered is the field's own, shown as entered until it is read. The text shown for
  // the date held is that date: a click or Enter never changes it. No other text is Qt's to read.
  if (ownText_ || entry_) return QValidator::Intermediate;
  return input == textFromDateTime(dateTime()) ? QValidator::Acceptable : QValidator::Intermediate;
}

void TDateEdit::fixup(QString&) const {}

QDateTime TDateEdit::dateTimeFromText(const QString& text) const {
  return text == textFromDateTime(dateTime()) ? dateTime() : QDateEdit::dateTimeFromText(text);
}

QString TDateEdit::textFromDateTime(const QDateTime& dateTime) const {
  // Only the date held: Qt measures the field's width by the texts of its range's ends, which
  // day zero and the far end would widen for nothing.
  const QDate d = dateTime.date();
  return d == date() && !IsDayZero(d) ? HeldText(d) : QDateEdit::textFromDateTime(dateTime);
}

QString TDateEdit::HeldText(const QDate& date) const {
  // A date the window set whose two digits would read back as another year shows all four.
  if (ShowsAsItself(date)) return QDateEdit::textFromDateTime(QDateTime(date, QTime()));
  return locale().toString(date, displayFormat() + QStringLiteral("yy"));
}

bool TDateEdit::ShowsEmpty() const { return !specialValueText().isEmpty() && date() == minimumDate(); }

bool TDateEdit::ShowsAsItself(const QDate& date) const {
  return !TwoDigitYears() || ExpandTwoDigitYear(date.year() % 100, Today().year()) == date.year();
}

QDate TDateEdit::FirstDate() const { return IsDayZero(minimumDate()) ? minimumDate().addDays(1) : minimumDate(); }

QAbstractSpinBox::StepEnabled TDateEdit::stepEnabled() const {
  // An empty field steps from today, either way.
  if (ShowsEmpty() && !isReadOnly()) return StepUpEnabled | StepDownEnabled;
  return QDateEdit::stepEnabled();
}

void TDateEdit::stepBy(int steps) {
  const QDate before = date();
  const QDate from = ShowsEmpty() ? std::clamp(Today(), FirstDate(), maximumDate()) : before;
  // Qt's step tried on the date it starts from, unheard: the window hears only a date taken.
  QDate to;
  {
    const QSignalBlocker quiet(this);
    setDate(from);
    QDateEdit::stepBy(steps);
    to = date();
    setDate(before);
  }
  // A date the field could not show as itself, or day zero (no date), is not reached.
  if (!ShowsAsItself(to) || to < FirstDate()) return;
  if (to == from) {
    setDate(to);
    return;
  }
  {
    const QSignalBlocker quiet(this);
    setDate(from);
  }
  QDateEdit::stepBy(steps);
}

QChar TDateEdit::Separator() const {
  const QString format = displayFormat();
  const auto sep = std::find_if(format.begin(), format.end(), [](QChar c) { return !c.isLetter(); });
  return sep == format.end() ? QChar(u'/') : *sep;
}

std::pair<int, int> TDateEdit::LineCaret() const {
  const QLineEdit* line = lineEdit();
  const int cursor = line->cursorPosition();
  if (!line->hasSelectedText()) return {cursor, cursor};
  return {cursor, cursor == line->selectionStart() ? line->selectionEnd() : line->selectionStart()};
}

void TDateEdit::BeginEntry() {
  if (EntryStands()) return;
  const QLineEdit* line = lineEdit();
  auto [cursor, anchor] = LineCaret();
  const bool empty = ShowsEmpty();
  if (empty) cursor = anchor = 0;
  entry_.emplace(empty ? QString() : line->text(), cursor, anchor, Separator(), line->maxLength());
  if (clickedSection_ >= 0 && !empty) entry_->AfterClick(clickedSection_);
  clickedSection_ = -1;
  held_ = current_ = date();
  base_ = empty ? std::clamp(Today(), minimumDate(), maximumDate()) : date();
}

bool TDateEdit::EntryStands() {
  // The window set another date meanwhile (a day view moved by its buttons): the text entered
  // before is not over it.
  if (entry_ && date() != current_) entry_.reset();
  return entry_.has_value();
}

void TDateEdit::ShowEntry() {
  const TDateEntry& e = *entry_;
  ownText_ = true;
  {
    const QSignalBlocker quiet(lineEdit());
    lineEdit()->setText(e.Text());
    if (e.Cursor() == e.Anchor()) lineEdit()->setCursorPosition(e.Cursor());
    else lineEdit()->setSelection(e.Anchor(), e.Cursor() - e.Anchor());
  }
  ownText_ = false;
}

void TDateEdit::HearTypedSoFar() {
  if (!keyboardTracking() || !entry_ || !entry_->MovedOn()) return;
  // Only a date shown whole: none of its sections taken from the date held.
  const QString& text = entry_->Text();
  if (std::count_if(text.begin(), text.end(), IsDateSeparator) != 2 || IsDateSeparator(text.back())) return;
  const TEnteredDate read = ReadEnteredDate(text, base_, minimumDate(), maximumDate(), TwoDigitYears());
  if (!read.date.isValid() || read.date == date()) return;
  current_ = read.date;
  setDate(read.date);
  if (EntryStands()) ShowEntry();  // the text entered stays, for more to follow
}

bool TDateEdit::FinishEntry(bool tell) {
  if (!EntryStands()) return true;
  const TDateEntry entry = *entry_;
  entry_.reset();
  if (!entry.Edited()) return true;
  // The text that stood for the date held, typed again: that date.
  if (entry.Text() == HeldText(held_)) {
    setDate(held_);
    return true;
  }
  TEnteredDate read = ReadEnteredDate(entry.Text(), base_, minimumDate(), maximumDate(), TwoDigitYears());
  // Typed after a click on the month or the year, a text with a separator that means no date from
  // there is read from the day ("17/01" on the month is 17 January), its parts as typed, where the
  // box shows it so from the section clicked on.
  if (const QString alone = entry.TypedAlone(); !read.date.isValid() && !alone.isEmpty()) {
    const TEnteredDate whole = ReadEnteredDate(alone, base_, minimumDate(), maximumDate(), TwoDigitYears());
    if (whole.date.isValid()) read = whole;
  }
  if (read.date.isValid()) {
    setDate(read.date);
    return true;
  }
  // A text left empty empties a field that may be empty; another keeps its date.
  if (read.empty) {
    setDate(specialValueText().isEmpty() ? held_ : minimumDate());
    return true;
  }
  setDate(held_);  // shown again
  if (tell) {
    lineEdit()->selectAll();
    Dialogs().message(Refusal(entry.Text(), read.why), TMsgKind::Warning);
  }
  return false;
}

void TDateEdit::DropEntry() {
  entry_.reset();
  setDate(held_);
  lineEdit()->selectAll();
}

QString TDateEdit::InField() const {
  const QString caption = FieldCaption(this);
  return caption.isEmpty() ? QStringLiteral("στο πεδίο ημερομηνίας") : QStringLiteral("στο πεδίο «%1»").arg(caption);
}

QString TDateEdit::Kept() const {
  const bool heldEmpty = !specialValueText().isEmpty() && held_ == minimumDate();
  return heldEmpty ? QStringLiteral("Το πεδίο έμεινε κενό.")
                   : QStringLiteral("Το πεδίο έμεινε με την ημερομηνία που είχε, %1.").arg(HeldText(held_));
}

QString TDateEdit::Refusal(const QString& entered, const QString& why) const {
  return QStringLiteral("Το «%1» που γράφτηκε %2 %3.\n%4").arg(entered, InField(), why, Kept());
}

void TDateEdit::Paste(const QString& text) {
  if (entry_->Insert(text)) return;
  // Not cut to what the box holds, as a text box would: the part cut off may be the date.
  const QLocale greek(QLocale::Greek, QLocale::Greece);
  Dialogs().message(QStringLiteral("Το κείμενο που επικολλήθηκε %1 έχει %2 χαρακτήρες, περισσότερους από τους %3 "
                                   "που χωράει, και δεν μπήκε.\n%4")
                        .arg(InField(), greek.toString(text.size()), greek.toString(entry_->MaxLength()),
                             entry_->UnderWay() ? QStringLiteral("Το πεδίο έμεινε με ό,τι είχε γραφτεί.") : Kept()),
                    TMsgKind::Warning);
}

void TDateEdit::focusInEvent(QFocusEvent* event) {
  QDateEdit::focusInEvent(event);
  // Back from the field's menu, a box, another window or the menu bar taken by its keys (heard as
  // another window: TEntryFinish), the entry, the section she had or the one a click selected is
  // shown as she left it; her own move in begins afresh.
  if (IsUserFocusMove(event)) clickedSection_ = -1;
  if (EntryStands()) ShowEntry();
  else if (clickedSection_ >= 0) SelectSection(clickedSection_);
}

void TDateEdit::focusOutEvent(QFocusEvent* event) {
  // Only the user's own move finishes the entry: the focus also leaves for the field's menu or
  // calendar, a box that comes up or another window, and the entry then stands as entered, the
  // section a click selected still selected, and the window hears nothing of it.
  if (!IsUserFocusMove(event)) {
    LeaveEntryStanding(this, lineEdit(), event);
    return;
  }
  clickedSection_ = -1;
  FinishEntry(true);
  QDateEdit::focusOutEvent(event);
  finish_->Say();
}

void TDateEdit::SelectClickedSection() {
  QLineEdit* line = lineEdit();
  if (line->hasSelectedText()) return;  // a drag selected something itself
  const QString text = line->text();
  SelectSection(int(std::count_if(text.begin(), text.begin() + line->cursorPosition(), IsDateSeparator)));
}

void TDateEdit::SelectSection(int section) {
  QLineEdit* line = lineEdit();
  const QString text = line->text();
  int start = 0;
  for (int s = 0; s < section && start < text.size(); ++start)
    if (IsDateSeparator(text.at(start))) ++s;
  int end = start;
  while (end < text.size() && !IsDateSeparator(text.at(end))) ++end;
  line->setSelection(start, end - start);
  clickedSection_ = section;
}

bool TDateEdit::focusNextPrevChild(bool next) {
  clickedSection_ = -1;  // a Tab ends what a click began
  if (!EntryStands()) return QDateEdit::focusNextPrevChild(next);
  if (entry_->Tab(next, base_.toString(displayFormat()).split(Separator()))) {
    ShowEntry();
    return true;
  }
  if (!FinishEntry(true)) return true;  // told: the field stays for the date to be entered again
  setCurrentSectionIndex(next ? sectionCount() - 1 : 0);
  return QDateEdit::focusNextPrevChild(next);
}

void TDateEdit::mousePressEvent(QMouseEvent* event) {
  clickedSection_ = -1;
  if (!FinishEntry(true)) {
    event->accept();
    return;
  }
  QDateEdit::mousePressEvent(event);
}

void TDateEdit::wheelEvent(QWheelEvent* event) {
  clickedSection_ = -1;
  if (!FinishEntry(true)) {
    event->accept();
    return;
  }
  QDateEdit::wheelEvent(event);
}

void TDateEdit::contextMenuEvent(QContextMenuEvent* event) {
  if (isReadOnly()) {
    QDateEdit::contextMenuEvent(event);
    return;
  }
  // The field's own menu: its Cut, Paste and Delete edit the text being entered as the keys do.
  // Qt's would hand the text pasted to its section parser.
  event->accept();
  BeginEntry();
  QMenu menu(this);
  const auto add = [&](const char* caption, QKeySequence::StandardKey key, bool enabled) {
    QAction* a =
        menu.addAction(QString::fromUtf8(caption) + u'\t' + QKeySequence(key).toString(QKeySequence::NativeText));
    a->setEnabled(enabled);
    return a;
  };
  const bool selected = !entry_->SelectedText().isEmpty();
  QAction* cut = add("Α&ποκοπή", QKeySequence::Cut, selected);
  QAction* copy = add("Α&ντιγραφή", QKeySequence::Copy, selected);
  QAction* paste = add("&Επικόλληση", QKeySequence::Paste, !QApplication::clipboard()->text().isEmpty());
  QAction* erase = add("Διαγραφή", QKeySequence::Delete, selected);
  menu.addSeparator();
  QAction* all = add("Επιλογή ό&λων", QKeySequence::SelectAll, true);
  Connect(&menu, &QMenu::triggered, this, [=, this](QAction* chosen) {
    BeginEntry();  // a new one, if the focus moved meanwhile
    const QString text = entry_->SelectedText();
    if (chosen == cut || chosen == copy) QApplication::clipboard()->setText(text);
    if (chosen == cut || chosen == erase) entry_->Delete();
    else if (chosen == paste) Paste(QApplication::clipboard()->text());
    else if (chosen == all) entry_->SelectAll();
    ShowEntry();
  });
  menu.exec(event->globalPos());
}

bool TDateEdit::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  const bool pointer = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick ||
                       type == QEvent::MouseMove || type == QEvent::MouseButtonRelease;
  if (watched == lineEdit() && !isReadOnly() && pointer) {
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick) {
      clickedSection_ = -1;
      pointerInEntry_ = false;
      if (EntryStands() && entry_->UnderWay()) {
        // An entry under way goes on: the pointer places the caret in it, or selects, as in a text
        // box, so that one digit can be put right.
        pointerInEntry_ = mouse->button() == Qt::LeftButton;
        if (!pointerInEntry_) return QDateEdit::eventFilter(watched, event);
      } else {
        // Nothing entered but the date held, maybe typed again: it stands as it is.
        if (!FinishEntry(true)) {
          event->accept();
          return true;
        }
        // The line edit puts the caret where the pointer is, and the section there is selected,
        // for what is typed next to be read from it: after the click that brought the focus as
        // after any other.
        if (type == QEvent::MouseButtonPress && !ShowsEmpty() && mouse->button() == Qt::LeftButton) {
          static_cast<QObject*>(lineEdit())->event(event);
          SelectClickedSection();
          return true;
        }
      }
    }
    const bool dragging = type == QEvent::MouseMove && (mouse->buttons() & Qt::LeftButton);
    if (pointerInEntry_ && (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick || dragging ||
                            type == QEvent::MouseButtonRelease)) {
      if (type == QEvent::MouseButtonRelease) pointerInEntry_ = false;
      if (!EntryStands()) return QDateEdit::eventFilter(watched, event);
      // The line edit moves its caret over the entry shown; Qt's date parser hears nothing of it.
      ShowEntry();
      {
        const QSignalBlocker quiet(lineEdit());
        static_cast<QObject*>(lineEdit())->event(event);
      }
      const auto [cursor, anchor] = LineCaret();
      entry_->Place(cursor, anchor);
      return true;
    }
  }
  return QDateEdit::eventFilter(watched, event);
}

bool TDateEdit::event(QEvent* event) {
  // The spin box hands an input method's text straight to its line edit: it is typed here instead.
  if (event->type() == QEvent::InputMethod && !isReadOnly() &&
      !static_cast<QInputMethodEvent*>(event)->commitString().isEmpty()) {
    inputMethodEvent(static_cast<QInputMethodEvent*>(event));
    return true;
  }
  return QDateEdit::event(event);
}

void TDateEdit::inputMethodEvent(QInputMethodEvent* event) {
  if (isReadOnly() || event->commitString().isEmpty()) {
    QDateEdit::inputMethodEvent(event);
    return;
  }
  BeginEntry();
  for (const QChar c : event->commitString()) entry_->Type(c);
  ShowEntry();
  HearTypedSoFar();
  event->accept();
}

void TDateEdit::keyPressEvent(QKeyEvent* event) {
  if (isReadOnly()) {
    QDateEdit::keyPressEvent(event);
    return;
  }
  EntryStands();
  const QString text = event->text();
  const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
  const bool shift = modifiers == Qt::ShiftModifier;
  const bool plain = modifiers == Qt::NoModifier;
  const int key = event->key();
  const bool typing = (plain || shift) && !text.isEmpty() && text.at(0).isPrint();
  // What a click began lasts while keys are typed.
  if (!typing && !IsModifierKey(key)) clickedSection_ = -1;
  // The keys that enter text: into the field's own, never into Qt's parser.
  if (typing) {
    BeginEntry();
    for (const QChar c : text)
      if (!entry_->Type(c)) QApplication::beep();
    ShowEntry();
    HearTypedSoFar();
    event->accept();
    return;
  }
  if ((plain && (key == Qt::Key_Backspace || key == Qt::Key_Delete)) || event->matches(QKeySequence::Paste) ||
      event->matches(QKeySequence::Cut)) {
    BeginEntry();
    if (key == Qt::Key_Backspace) {
      entry_->Backspace();
    } else if (event->matches(QKeySequence::Paste)) {
      Paste(QApplication::clipboard()->text());
    } else {
      if (event->matches(QKeySequence::Cut)) {
        if (entry_->SelectedText().isEmpty()) {
          event->accept();
          return;
        }
        QApplication::clipboard()->setText(entry_->SelectedText());
      }
      entry_->Delete();
    }
    ShowEntry();
    event->accept();
    return;
  }
  // Qt's own undo would put back a text its parser then reads.
  if (event->matches(QKeySequence::Undo) || event->matches(QKeySequence::Redo)) {
    event->accept();
    return;
  }
  if (entry_) {
    if (IsModifierKey(key)) {
      event->accept();
      return;
    }
    bool moved = true;
    if ((plain || shift) && key == Qt::Key_Left) entry_->Left(shift);
    else if ((plain || shift) && key == Qt::Key_Right) entry_->Right(shift);
    else if ((plain || shift) && key == Qt::Key_Home) entry_->Home(shift);
    else if ((plain || shift) && key == Qt::Key_End) entry_->End(shift);
    else if (event->matches(QKeySequence::SelectAll)) entry_->SelectAll();
    else moved = false;
    if (moved) {
      ShowEntry();
      event->accept();
      return;
    }
    if (event->matches(QKeySequence::Copy)) {
      if (!entry_->SelectedText().isEmpty()) QApplication::clipboard()->setText(entry_->SelectedText());
      event->accept();
      return;
    }
    if (key == Qt::Key_Escape && entry_->Edited()) {
      // Taken back whole: the field shows the date it held again; a second Esc reaches the window.
      DropEntry();
      event->accept();
      return;
    }
    // Any other key (Enter, an arrow, the calendar) finishes the date first; one that means no
    // date is told and goes no further (Enter would reach the window's default button).
    const int section = SectionOfCursor(*entry_);
    if (!FinishEntry(true)) {
      event->accept();
      return;
    }
    setCurrentSectionIndex(section);
  }
  QDateEdit::keyPressEvent(event);
  if (key == Qt::Key_Return || key == Qt::Key_Enter) finish_->Say();
}
