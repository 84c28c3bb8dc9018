#pragma once
// Amounts, quantities and percentages as text. Every window, receipt, report and export file
// writes numbers through these, so widths are the same everywhere and the decimal point is always
// "." whatever the desktop's regional settings. Rounding is half away from zero to the decimals
// shown; thousands, where grouped, are separated by one blank. A right-aligned text wider than
// its field keeps its rightmost characters: fixed-width files and receipt columns rely on the
// width, never on the digits.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/till.h"
#include "platform/currency.h"

namespace core {

// Number patterns: "0" a digit always written, "#" a digit written only when significant, "."
// the decimal point, "," thousands grouping. Text before the first and after the last of these
// is copied as it stands ("0.0 %"). A pattern with no digit or with two points is unusable and
// counts as "0".
std::string formatWithPattern(platform::Currency value, std::string_view pattern);

// The same in the desktop's own number format, for the few texts shown that way (the customer
// display, the margin warning): the till's systemDecimalSeparator in place of ".".
std::string formatInSystemNumbers(const Till& till, platform::Currency value,
                                  std::string_view pattern);

// Width 100: the shortest form ("12.5", "-40", "0.25"). Width 1 or more: two decimals,
// right-aligned. Width 0: a whole number of at least five digits with leading zeros, right-aligned
// in 6. Negative width: the shortest form (whole from 100000 up), right-aligned in -width.
std::string formatAmount(platform::Currency amount, int16_t width);
// The same appended to `out`, for a listing that lays a year's lines down column by column.
void appendAmount(std::string& out, platform::Currency amount, int16_t width);
// Two decimals right-aligned in `width` columns (1 or more), as appendAmount gives them, laid
// into the `width` characters at `field`: for a line composed in place.
void layAmount(char* field, platform::Currency amount, std::size_t width);
// Two decimals, unaligned: "1234.00", "-0.30".
std::string formatTwoDecimals(platform::Currency amount);
// Two decimals, or two to three when the till shows three-decimal prices.
std::string formatUnitPrice(const Till& till, platform::Currency price);
// Width above 0: a whole number, right-aligned. Width 0 or below: grouped with two decimals,
// right-aligned in -width.
std::string formatIntegerOrGroupedAmount(platform::Currency amount, int16_t width);
void appendIntegerOrGroupedAmount(std::string& out, platform::Currency amount, int16_t width);
// Width above 0: a grouped whole number, right-aligned. Width below 0: one decimal, right-aligned
// in -width. Width 0 has no field: the empty text.
std::string formatGroupedOrOneDecimal(platform::Currency value, int16_t width);
// The percent in the pattern of "Aleformat" (section "Asiakas", default "0"), read on every call.
std::string formatDiscountPercent(const Till& till, platform::Currency percent);

// "ON      " for a non-zero flag, "EI      " for zero: one column of the personnel listing.
std::string formatYesNo(int16_t flag);
// A number typed with a decimal comma made readable: only the first "," becomes ".".
std::string commaToPoint(std::string_view text);
// Exactly `length` characters: cut or filled with blanks on the right; a negative length gives "".
std::string padRight(std::string_view text, int16_t length);
// The same appended to `out`: `width` characters of `text`, cut or filled with blanks.
void appendPadded(std::string& out, std::string_view text, std::size_t width);
// Exactly `width` characters: blanks in front, or of a longer text its last `width` characters; a
// width of 0 or below gives "".
std::string alignRight(std::string_view text, int width);
// The trimmed text centred in the 38 columns of a receipt line, an odd spare blank on the right.
// A text longer than 38 keeps its first 38 characters, so the line never outgrows the paper.
std::string centreReceiptLine(std::string_view text);

}  // namespace core
