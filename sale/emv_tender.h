#pragma once
// The EMV branch of the tender step (payment code 10): the card terminal takes the payment.
//
// STAND-IN until the EMV terminal tender is built: payByEmvTerminal records its call
// ("payByEmvTerminal", the payment code as detail) in Till::standInCalls, tells the cashier that
// terminal payments cannot be taken yet and ends with the field reset, writing nothing.

#include "sale/tender_branch.h"

namespace sale {

TenderOutcome payByEmvTerminal(core::Till& till, TenderStep& step);

}  // namespace sale
