#pragma once
// Checks that run when the user enters or leaves a field must not run when the focus moves for
// another reason (the window losing or regaining the focus, a box or chooser closing, the
// program putting the focus back after a refusal): only tab, back-tab, a click or a shortcut
// count as the user's own move.

#include <QEvent>
#include <QFocusEvent>
#include <QLabel>
#include <QWidget>

inline bool IsUserFocusMove(const QEvent* event) {
  if (event->type() != QEvent::FocusIn && event->type() != QEvent::FocusOut) return false;
  const Qt::FocusReason r = static_cast<const QFocusEvent*>(event)->reason();
  return r == Qt::TabFocusReason || r == Qt::BacktabFocusReason || r == Qt::MouseFocusReason ||
         r == Qt::ShortcutFocusReason;
}

// Names a field for the messages about what was typed into it, where no label of its own (a
// buddy) stands beside it: a column's caption over a row of boxes, a group's title, a label the
// window lays out apart from the box.
inline void SetFieldCaption(QWidget* field, const QString& caption) { field->setProperty("fieldCaption", caption); }

// The name a person sees for a field, for a message about what was typed into it: the caption set
// on it, else the text of the label whose buddy it is; empty when neither names it.
inline QString FieldCaption(const QWidget* field) {
  const QString set = field->property("fieldCaption").toString();
  if (!set.isEmpty()) return set;
  for (const QLabel* label : field->window()->findChildren<QLabel*>())
    if (label->buddy() == field) return label->text().remove(u'&').trimmed();
  return {};
}
