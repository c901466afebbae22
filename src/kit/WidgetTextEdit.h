#pragma once
// The one line edit for typed text. Its limit counts characters, as the columns it is stored in
// do (a text that fits the edit always fits its column); a field of a fixed size in bytes (the
// connection profile file) gives a limit in bytes of UTF-8 instead. Typing or pasting past the
// limit keeps whole characters only. It can also turn letters into capitals as they are typed
// (Greek ones too: "ά" becomes "Ά").
//
// Both rules hold for what the user types and pastes. A text given by the program (setText)
// is shown as it is (only a character limit set with setMaxLength applies to it, as to any
// line edit), so a stored value is never cut by merely showing it.

#include <QLineEdit>

enum class TTextUnit { Characters, Utf8Bytes };

class TTextEdit : public QLineEdit {
  Q_OBJECT
public:
  explicit TTextEdit(QWidget* parent = nullptr);

  // The most characters a typed text may have; 0 = no limit of its own.
  void setMaxChars(int maxChars);
  // The most UTF-8 bytes a typed text may have, for a field of a fixed size in bytes.
  void setMaxBytes(int maxBytes);
  int limit() const { return limit_; }
  TTextUnit limitUnit() const { return unit_; }
  // Letters typed become capitals.
  void setUpperCase(bool upperCase);
  bool upperCase() const { return upperCase_; }

  // What typed input becomes under the edit's rules: capitals when asked for, and then, when
  // it is longer than the limit, shortened by dropping whole characters before the cursor
  // (the ones just typed or pasted), the cursor moving with them. limit 0: no limit.
  static void TakeInput(QString& input, int& cursor, int limit, TTextUnit unit, bool upperCase);

private:
  int limit_ = 0;
  TTextUnit unit_ = TTextUnit::Characters;
  bool upperCase_ = false;
};
