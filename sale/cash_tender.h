#pragma once
// The cash branch of the tender step (payment code 1): the amount typed is checked against the
// cash limit and, on a money movement, against the amount fixed before; the change is shown
// rounded to five cents. An amount short of the total asks whether the rest is to be paid by
// card: Yes stores the cash part as a split payment and leaves the rest to a card voucher of its
// own, which the next sale opens; No leaves the sale as it was for another amount. A cash
// withdrawal or deposit asks its posting text.
// The customer display shows what was paid and the change or the rest.
//
// A credit voucher is paid back exactly. Every refusal comes before anything is written.

#include "sale/tender_branch.h"

namespace sale {

TenderOutcome payByCash(core::Till& till, TenderStep& step);

}  // namespace sale
