#pragma once
// The monthly account-sale file KASS<YYMM>.DAT of the data folder: what each customer bought on
// account in the month, for shops that keep their receivables outside the till ("Rerez" of
// "MyyntiErittely" in section "Tilit"). One 106-byte text record per customer and month: the key
// in columns 1-11, the fixed codes "8521" and "211747" in 28-37, the month's total in 77-84 (two
// decimals, right-aligned), the dates of the first and the latest sale in 85-94 and 95-104
// ("DD.MM.YYYY"), blanks elsewhere and CR LF.
//
// The sale commit calls it inside its write-mode bracket, so the tills' additions come one after
// the other.

#include <string>

#include "platform/currency.h"

namespace core {
struct Till;
}  // namespace core

namespace dayclose {

// Adds the amount to the customer's record of the current month (the key compared blank-padded to
// 11 characters), or appends a record for a customer new to the month. A total outside -9999.99
// to 99999.99, which the eight columns cannot hold, is never written cut: the record stays as it
// was. That, and a file that cannot be opened or written, gives the message returned, naming the
// customer and the amount to carry by hand; it is empty when the sale was added. The caller shows
// it once it has left write mode: the sale itself stays committed.
std::string accumulateMonthlyAccountSale(core::Till& till, platform::Currency amount,
                                         const std::string& customerKey);

}  // namespace dayclose
