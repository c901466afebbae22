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

// The name a field's label gives it (the label whose buddy it is), for a message about what was
// typed into it; empty when no label names it.
inline QString FieldCaption(const QWidget* field) {
  for (const QLabel* label : field->window()->findChildren<QLabel*>())
    if (label->buddy() == field) return label->text().remove(u'&').trimmed();
  return {};
}
