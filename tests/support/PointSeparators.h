#pragma once
// Amounts written with '.' and ',' (or, CommaSeparators, with ',' and '.', as a Greek workstation
// writes them) whatever the workstation uses, for as long as the object lives.
#include "common/NumberFormat.h"

class PointSeparators {
public:
  PointSeparators() : saved_(NumberFormatSettings) {
    NumberFormatSettings.DecimalSeparator = u'.';
    NumberFormatSettings.ThousandSeparator = u',';
  }
  ~PointSeparators() { NumberFormatSettings = saved_; }

private:
  TNumberFormatSettings saved_;
};

class CommaSeparators {
public:
  CommaSeparators() : saved_(NumberFormatSettings) {
    NumberFormatSettings.DecimalSeparator = u',';
    NumberFormatSettings.ThousandSeparator = u'.';
  }
  ~CommaSeparators() { NumberFormatSettings = saved_; }

private:
  TNumberFormatSettings saved_;
};
