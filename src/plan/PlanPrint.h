#pragma once
// The plan on paper: every room (real rooms and unallocated rows) from the plan's first shown day
// for as many days as the landscape page holds, with or without the bookings as filled bars, in
// colour or in black and white.

#include "plan/PlanData.h"
#include "platform/print/PrintFrame.h"
#include "platform/print/PrintLayout.h"

#include <QDate>

struct TPlanPrintOptions {
  bool withBookings = true;
  bool color = true;
  bool showTourOperNames = false;
};

// Measures of the printout, from the printer's metrics at "Courier New" 8.
struct TPlanPrintMeasures {
  int CW = 0, RH = 0, cw = 0, rh = 0;
  int PW = 0, PH = 0;
  int N = 0;  // days per page
  int M = 0;  // rows per page
  int L = 0;  // left edge of the day area
};
TPlanPrintMeasures PlanPrintMeasures(const TPrintMetrics& metrics);

TPrintLayout LayoutPlanPrint(const TPrintMetrics& metrics, const TPlanData& plan, const QDate& firstDate,
                             const TPlanPrintOptions& options);
// Prints on the printer selected at the moment (the system's default at first). True when printed.
bool PrintPlan(const TPlanData& plan, const QDate& firstDate, const TPlanPrintOptions& options);
