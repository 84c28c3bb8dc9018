#pragma once
// The branches of the tender step that take no money at the till: a charge to the customer's
// account, as an invoice (6), on the sales account (5) or on a collective invoice (3), and a
// payment made by another method that the text typed names (4). An account charge needs a named
// customer and is not rounded to five cents.

#include "sale/tender_branch.h"

namespace sale {

TenderOutcome chargeToAccount(core::Till& till, TenderStep& step);
TenderOutcome payByOtherMethod(core::Till& till, TenderStep& step);

}  // namespace sale
