#pragma once
#include <cstdint>
#include <string>
#include <string_view>

// Reading numbers out of data text the way the data files have always been read: leading
// blanks are skipped, then an optional sign and decimal digits (for floats also a decimal
// point, digits and an optional exponent); reading stops at the first character that does
// not fit and text without a number gives 0. Independent of the C locale.

// Values beyond the 32-bit range saturate at INT32_MIN / INT32_MAX.
std::int32_t ParseDecimalInt(std::string_view text);
// Values beyond the double range give +-infinity, values too small for it give 0.
double ParseDecimalDouble(std::string_view text);
// ParseDecimalDouble narrowed to float; values beyond the float range saturate at +-FLT_MAX.
float ParseDecimalFloat(std::string_view text);
// The shortest plain decimal (digits, one point, no exponent) that ParseDecimalFloat reads back
// as exactly this float: what a save writes so a load gives back the very numbers it showed.
// Not finite: "0".
std::string FormatExactDecimal(float value);
