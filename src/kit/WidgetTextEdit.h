#pragma once
// The one line edit for typed text. Its limit counts bytes of UTF-8, as the columns it is
// stored in do, and typing or pasting past it keeps whole characters only: a Greek letter
// (two bytes) is never split and a text that fits the edit always fits its column. It can also
// turn letters into capitals as they are typed (Greek ones too: "ά" becomes "Ά").
//
// Both rules hold for what the user types and pastes. A text given by the program (setText)
// is shown as it is (only a character limit set with setMaxLength applies to it, as to any
// line edit), so a stored value is never cut by merely showing it.

#include <QLineEdit>

class TTextEdit : public QLineEdit {
  Q_OBJECT
public:
  explicit TTextEdit(QWidget* parent = nullptr);

  // The most UTF-8 bytes a typed text may have; 0 = no byte limit.
  void setMaxBytes(int maxBytes);
  int maxBytes() const { return maxBytes_; }
  // Letters typed become capitals.
  void setUpperCase(bool upperCase);
  bool upperCase() const { return upperCase_; }

  // What typed input becomes under the edit's rules: capitals when asked for, and then, when
  // it is longer than the byte limit, shortened by dropping whole characters before the cursor
  // (the ones just typed or pasted), the cursor moving with them. maxBytes 0: no limit.
  static void TakeInput(QString& input, int& cursor, int maxBytes, bool upperCase);

private:
  int maxBytes_ = 0;
  bool upperCase_ = false;
};
