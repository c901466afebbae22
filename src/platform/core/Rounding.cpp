/*
 * Rounds by correcting a floor quotient.
 */
#include "platform/core/Rounding.h"

int64_t DivideHalfEven(int64_t n, int64_t d) {
  if (d < 0) {
    n = -n;
    d = -d;
  }
  int64_t q = n / d, r = n % d;
  if (r < 0) {  // floor division
    r += d;
    --q;
  }
  // -5 / 2: q = -3, r = 1, tie, so -2.
  if (2 * r > d || (2 * r == d && (q % 2 != 0))) ++q;
  return q;
}
