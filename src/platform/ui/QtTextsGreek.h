#pragma once
// Qt's own windows in Greek. Debian ships no Greek translation of Qt's dialogs, so the texts
// that the program's users meet there (the colour and file choosers, the standard buttons, the
// edit menus of text boxes, the calendar) are given here. Dates, day and month names follow the
// Greek locale, which the program sets as the default whatever the system's locale.

#include <QTranslator>

class TQtTextsGreek : public QTranslator {
public:
  using QTranslator::QTranslator;
  bool isEmpty() const override { return false; }
  QString translate(const char* context, const char* sourceText, const char* disambiguation = nullptr,
                    int n = -1) const override;
};

// Sets the Greek locale as the default and installs the texts on the application (once).
void UseGreekForQt();
