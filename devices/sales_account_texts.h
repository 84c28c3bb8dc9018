#pragma once
// The texts of the customer's sales account on the receipt: the total part of the voucher
// (kind 2 of the receipt texts), the customer's purchase total " Ostokertymä = " under the
// address on the receipt (kind 19) and the sales-account statement in cfmyy.myylistb (kind 21).
//
// STAND-INS until the sales account at the till is built: each records its call
// ("composeReceiptText", its kind as detail) in Till::standInCalls and writes no line, except
// that kind 2 on a voucher with goods lines (outside a money movement) writes the receipt's total
// lines, the rule, " Yhteensä " with the currency and the sale total, and the double rule, and
// shows the end of the receipt, so that a cash receipt is whole.

namespace core {
struct Till;
}  // namespace core

namespace devices {

void composeVoucherTotalPart(core::Till& till);
void composePurchaseTotalLine(core::Till& till);
void composeAccountStatement(core::Till& till);

}  // namespace devices
