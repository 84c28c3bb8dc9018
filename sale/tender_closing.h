#pragma once
// The closing sequence of the tender step, for every branch that completes at the till: the
// receipt's closing lines, the invoice questions for an invoice, a collective invoice, an offer
// or a printed order, the voucher commit, the document the code asks for, and the after-sale
// options with the focus on the first.
//
// A commit that stores nothing (a file error, a product gone from the register) has told the
// cashier why; the receipt lists go back to what they held before the sequence and the paid field
// is ready again, so that nothing is printed or offered for a voucher that was not stored.

#include "sale/tender_branch.h"

namespace sale {

void runClosingSequence(core::Till& till, const TenderStep& step);

}  // namespace sale
