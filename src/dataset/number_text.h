#pragma once
// The number texts stored into the fields of a dataset line.

#include <string>
#include <string_view>

namespace dataset {

// Formats the value with one of the patterns of the dataset lines:
//   "@@", "@@@", "@@@@"            the value rounded to the nearest integer (halves away from zero),
//                                  right-aligned in 2, 3 or 4 characters; longer numbers whole.
//   "@@.00000000", "@@@.00000000"  the sign and integer digits right-aligned in 2 or 3 characters,
//                                  a period and the first eight decimals, cut, of the value's
//                                  shortest form of at most 15 significant digits; never an exponent.
//   "Fixed"                        at least one integer digit, a period and two decimals, rounded
//                                  halves away from zero on that 15-digit form; no "-0.00".
// A non-finite value is written "inf", "-inf" or "nan" whatever the pattern.
// Throws std::invalid_argument for any other pattern: callers pass only these literals.
std::string FormatNumber(double value, std::string_view pattern);

}  // namespace dataset
