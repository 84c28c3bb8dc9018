#pragma once
// The run-wide values of the till sale.

#include <cstdint>
#include <string>

namespace sale {

struct SaleState {
    // -1 while the payment frame handles a money movement without goods lines: a cash withdrawal
    // ("Käteisnosto"), a cash deposit ("Käteispano") or the card part of a split payment
    // ("Korttimaksu"); 0 otherwise.
    int16_t paymentOnlyMode = 0;
    // The amount still to be paid by card after a cash part payment that the cashier agreed to
    // settle by card, as an amount text; empty (or a zero amount) when there is none.
    std::string cardPartPaymentRest;
    // The posting text asked for a cash movement in paymentOnlyMode.
    std::string postingText;
    // -1 when "/" was the first character typed into the paid field: the card's floor limit then
    // counts as 0; 0 otherwise.
    int16_t floorLimitOverride = 0;
};

}  // namespace sale
