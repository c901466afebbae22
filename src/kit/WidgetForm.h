#pragma once
// The base of every window: its showing, closing and activation run through the error guard,
// and its showing runs once per real showing.
//
// FormShow runs when the window goes from hidden to shown: at its first showing and again after
// it was hidden (closed) and shown anew. A window that is only restored from the task bar, or
// gets another show event while it is on screen, keeps what the user typed: FormShow does not
// run again. FormClose runs once when a showing ends, however it ends: the close button,
// accept or reject of a dialog (OK, Cancel, Escape) or a hide by the program; not when the
// window is only minimised. FormActivate runs each time it becomes the active window, and
// FormDeactivate each time it stops being it (another window, or a dialog of its own, took
// over). An error in any of them is shown in a message box and the window stays usable.
//
// A window takes its input before it is shown (SetData or public fields) and reads it in
// FormShow; its constructor builds controls only.
//
// Enter that no control takes presses the button a dialog made its default itself (setDefault by
// the end of its first FormShow), or nothing: never a button Qt would pick on its own.

#include "platform/ui/ErrorGuard.h"

#include <QCloseEvent>
#include <QDialog>
#include <QHideEvent>
#include <QKeyEvent>
#include <QMainWindow>
#include <QPointer>
#include <QPushButton>
#include <QShowEvent>
#include <QTimer>
#include <type_traits>

template <class Base>
class TForm : public Base {
public:
  using Base::Base;

  // The window is on screen from a showing that FormShow has served.
  bool Showing() const { return showing_; }

protected:
  virtual void FormShow() {}
  virtual void FormClose() {}
  virtual void FormActivate() {}
  virtual void FormDeactivate() {}

  // For a FormShow that finds nothing to show: the window closes as soon as its showing is
  // over (a dialog with Rejected), so that a modal loop never waits on a window that is gone.
  void CloseAfterShowing() {
    QTimer::singleShot(0, this, [this] {
      if constexpr (std::is_base_of_v<QDialog, Base>) this->reject();
      else this->close();
    });
  }

  void showEvent(QShowEvent* event) override {
    Base::showEvent(event);
    if (showing_) return;
    showing_ = true;
    RunShowingErrors([this] { FormShow(); });
    if constexpr (std::is_base_of_v<QDialog, Base>) {
      // The window's main button, the one it made the default itself, before Qt picks one.
      if (!mainButtonKnown_) {
        mainButtonKnown_ = true;
        for (QPushButton* b : this->template findChildren<QPushButton*>())
          if (b->window() == this && b->isDefault()) {
            mainButton_ = b;
            break;
          }
      }
    }
  }
  // Enter that no control took (a box, a list) presses the window's main button, or, where the
  // window has none, nothing: Qt would press the first button after the focus at the showing, or
  // the last one that had the focus -- a colour chooser, a delete. Enter on a button that has the
  // focus presses that button, as always.
  void keyPressEvent(QKeyEvent* event) override {
    if constexpr (std::is_base_of_v<QDialog, Base>) {
      const int key = event->key();
      const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
      if ((key == Qt::Key_Return || key == Qt::Key_Enter) && modifiers == Qt::NoModifier) {
        if (mainButton_ && mainButton_->isVisible() && mainButton_->isEnabled()) mainButton_->click();
        event->accept();
        return;
      }
    }
    Base::keyPressEvent(event);
  }
  void hideEvent(QHideEvent* event) override {
    Base::hideEvent(event);
    // A spontaneous hide is the window system's (minimised): the window is still open.
    if (event->spontaneous() || !showing_) return;
    showing_ = false;
    RunShowingErrors([this] { FormClose(); });
  }
  void changeEvent(QEvent* event) override {
    Base::changeEvent(event);
    if (event->type() != QEvent::ActivationChange) return;
    if (this->isActiveWindow()) RunShowingErrors([this] { FormActivate(); });
    else RunShowingErrors([this] { FormDeactivate(); });
  }

private:
  bool showing_ = false;
  bool mainButtonKnown_ = false;
  QPointer<QPushButton> mainButton_;
};

using TFormDialog = TForm<QDialog>;
using TFormMainWindow = TForm<QMainWindow>;
