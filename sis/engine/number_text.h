#pragma once
// How the GIS writes the numbers of its replies: plain decimal with a period, a zero before it,
// a minus sign for a negative value and nothing before a positive one, never an exponent, so
// that any reader of decimal numbers takes them back.

#include <string>

namespace sis {

// Rounded to `digits` significant digits, trailing zeros dropped: "36.103774791472", "-99", "0".
std::string SignificantText(double value, int digits);

// The shortest text that reads back as exactly this double.
std::string ExactText(double value);

}  // namespace sis
