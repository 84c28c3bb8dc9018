#pragma once
// The card transaction file DALMO.013: one record per card payment for the settlement batch,
// written by the voucher commit once the voucher number has advanced, with the archive reference
// in the tag of cfmyy.myykuitti.
//
// STAND-IN until the card transaction records are built: writeCardPaymentRecord records its call
// ("writeCardPaymentRecord") in Till::standInCalls and writes no record.

namespace core {
struct Till;
}  // namespace core

namespace cards {

void writeCardPaymentRecord(core::Till& till);

}  // namespace cards
