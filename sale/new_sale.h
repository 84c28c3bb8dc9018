#pragma once
// The end of every sale: after a committed sale, an emptied voucher and the automatic invoice
// run, startNewSale puts the sale window back into line entry for the next customer: the
// customer display welcomes them, the line fields, the customer and the payment frame are
// emptied and the product code field waits. When the cash part of a split payment has been
// taken and the card part is still to pay (SaleState::cardPartPaymentRest), the payment frame
// opens at once as "Korttimaksu" with that amount in the amount field instead; the rest keeps its
// value until the payment step clears it.
//
// It leaves the line selection and the receipt picture as they are: its callers clear them
// where needed.

namespace core {
struct Till;
}  // namespace core

namespace sale {

void startNewSale(core::Till& till);

}  // namespace sale
