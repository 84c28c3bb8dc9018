#pragma once
// The monthly account-sale file KASS<YYMM>.DAT of the data folder: what each customer bought on
// account in the month, for shops that keep their receivables outside the till.
//
// STAND-IN until the monthly account-sale file is built: accumulateMonthlyAccountSale records its
// call ("accumulateMonthlyAccountSale", detail "amount|customer" with the amount in "0.00") in
// Till::standInCalls and writes no file.

#include <string>

#include "platform/currency.h"

namespace core {
struct Till;
}  // namespace core

namespace dayclose {

// Adds the amount to the customer's record (the first 11 characters of its code) of the current
// month.
void accumulateMonthlyAccountSale(core::Till& till, platform::Currency amount,
                                  const std::string& customerKey);

}  // namespace dayclose
