#pragma once
// Amounts written with '.' and ',' (or, CommaSeparators, with ',' and '.', as a Greek workstation
// writes them) whatever the workstation uses, for as long as the object lives.
#include "common/NumberFormat.h"

class ScopedSeparators {
public:
  ScopedSeparators(QChar decimal, QChar thousand) : saved_(NumberFormatSettings) {
    NumberFormatSettings.DecimalSeparator = decimal;
    NumberFormatSettings.ThousandSeparator = thousand;
  }
  ~ScopedSeparators() { NumberFormatSettings = saved_; }
  ScopedSeparators(const ScopedSeparators&) = delete;
  ScopedSeparators& operator=(const ScopedSeparators&) = delete;

private:
  TNumberFormatSettings saved_;
};

class PointSeparators : public ScopedSeparators {
public:
  PointSeparators() : ScopedSeparators(u'.', u',') {}
};

class CommaSeparators : public ScopedSeparators {
public:
  CommaSeparators() : ScopedSeparators(u',', u'.') {}
};
