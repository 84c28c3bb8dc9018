#pragma once
// The EMV branch of the tender step (payment code 10): the card terminal takes the payment, a cash
// withdrawal or, for a negative amount, a refund (cards/emv_terminal.h). The amount is the part
// typed before "/E", else the exact total; a cash deposit voucher takes no terminal (message 150)
// and an amount the terminal cannot carry in 32 bits of cents is refused before any call. An
// approved call keeps the card reference and result for the commit and closes the voucher as an
// imprinted card does, labelled "EMV maksu"; a refused one shows 160 (162 for a refund) and
// resets the field, writing nothing to the data folder.
//
// The call is kept in the till's terminal record (sale/terminal_charge.h): an earlier call still
// open is settled with the cashier first (an approved charge is taken only into the sale it was
// asked for, with the same total and lines; any other sale has it settled on the terminal), the
// data folder is found writable and the call is recorded as asked, with the sale's total and
// lines, before the terminal is asked, and the approval is recorded before anything else runs.

#include "sale/tender_branch.h"

namespace sale {

TenderOutcome payByEmvTerminal(core::Till& till, TenderStep& step);

// The card part rest of a split payment after the terminal took `paidByCard`, written "#.00"
// (".50"); a rest of 0 stays as it is. Run once the voucher is stored.
void lowerCardPartRestByTerminal(core::Till& till, platform::Currency paidByCard);

}  // namespace sale
