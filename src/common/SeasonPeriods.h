#pragma once
// The nine season periods of a year, by which tour-operator discounts and rates are numbered.

inline constexpr int SeasonPeriodCount = 9;
