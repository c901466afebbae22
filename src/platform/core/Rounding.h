#pragma once
// Whole-number division that rounds as the books do: to the nearest, halves to the even
// neighbour. Shares, VAT parts and commissions are computed on Money units with it, so that no
// double ever touches an amount.

#include <cstdint>

// n / d to the nearest whole number, halves to the even one. d must not be 0; a negative d is
// taken with both signs turned.
int64_t DivideHalfEven(int64_t n, int64_t d);
