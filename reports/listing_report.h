#pragma once
// The listing producer: the bodies of the listing reports, written into the open report text
// after its header.
//
// The report engine calls it with the report text open in its slot and its six header lines
// written, and, for the journal-based numbers, the journal selection open in slot 11. Every line
// is set left-justified into the 98 columns of the report text. The listings' long passes move the
// progress bar only when the whole percent changes; a cancel seen then leaves the report view at
// once, without the listing's closing lines, and the engine ends the run without its common end.

#include <cstdint>

namespace core {
struct Till;
}

namespace reports {

// Appends the body of the listing of the report number: the register listings (8, 9, 10, 11, 33,
// 53, 55, 59, 60, 81, 140), the journal line, personnel and sales statistics listings (1, 16, 94,
// 95, 124, 142, 143), the voucher and payment listings (6, 99, 115, 141), the cash voucher journal
// and money movements (32, 131) and the settings printout, settlement reprints, benefit list and
// pick-up notice log (48, 58, 76, 97, 98, 901). Any other number writes nothing.
void runListingReport(core::Till& till, int16_t reportNumber);

}  // namespace reports
