#pragma once
// The texts of the customer's sales account on the receipt: the total part of the voucher
// (kind 2 of the receipt texts), the customer's purchase total " Ostokertymä = " under the
// address on the receipt (kind 19) and the sales-account statement in cfmyy.myylistb (kind 21).
//
// The statement reads the account of Till::keyRecord, which its callers have just read: the
// events of the customer's journal chain back to the newest one that found the account at zero,
// oldest first under the opening balance "AL-SALDO", then the debt. The chain is taken as the
// journal holds it: a link past the journal's end or not below the record that names it ends
// the walk with what was read, so a damaged chain cannot hold the till.
//
// The total part of a voucher without goods is the payment to the account: the statement cut to
// its header when it is long, " Lyhennys " (or " Oikaistu " for a negative amount), the rule and
// the debt left " Jäljellä ". With goods it is the receipt's total lines.

namespace core {
struct Till;
}  // namespace core

namespace devices {

void composeVoucherTotalPart(core::Till& till);
void composePurchaseTotalLine(core::Till& till);
void composeAccountStatement(core::Till& till);

}  // namespace devices
