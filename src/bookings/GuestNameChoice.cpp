/*
 * Filters and pads guest names to five entries, and swaps the parts of a name cut to 80
 * characters.
 */
#include "bookings/GuestNameChoice.h"

#include "common/Helpers.h"

QStringList GuestNameChoices(const QStringList& names) {
  QStringList out;
  for (const QString& n : names)
    if (!n.isEmpty() && !out.contains(n) && out.size() < 5) out << n;
  while (out.size() < 5) out << QString();
  return out;
}

QString SwapChoiceName(const QString& name) { return SwapNameOrder(name.left(80)); }
