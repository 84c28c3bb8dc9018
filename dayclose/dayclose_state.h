#pragma once
// The run-wide values of the day close and bookkeeping: the account table, the one double-entry
// ledger of a bookkeeping run. The cash settlement and invoicing each empty it, post into it and
// read it back before anything else posts; it is never stored.

#include <string>
#include <vector>

#include "platform/currency.h"
#include "platform/fixed_string.h"

namespace dayclose {

// One account of the table.
struct AccountTotalRecord {
    // The name as mapped through "Muuntotaulu", upper case, blank-padded to 25.
    platform::FixedString<25> accountName;
    // Positive: a debit balance ("Per"); negative: a credit balance ("An").
    platform::Currency balance;
};

struct DaycloseState {
    // Ascending by name, compared byte by byte (blank and digits before letters, "Ä" after "Z");
    // each name once. Every posting moves one amount from a credit to a debit account, so the
    // balances always sum to 0.
    std::vector<AccountTotalRecord> accountTotals;
    // When the till's day began, "DD.MM.YY hh:mm:ss", as the day close's settlement found it; empty
    // when the settlement is reprinted from the reports.
    std::string settlementStartTime;
};

}  // namespace dayclose
