#pragma once
// The day's bookkeeping postings, from the totals of the journal selection (dayTotals,
// vatTotals) and, by the installation's breakdown, from the selected journal lines. Sales are
// debited to "Maksu" and credited to "Tuotemyynnit"; the breakdown moves "Tuotemyynnit" on to
// sales, VAT, class, group or customer accounts; every kind of payment is debited to its own
// account and credited to "Maksu"; what is left on "Maksu" goes to "Täsmäytysero".

#include <string>

#include "dayclose/sales_breakdown.h"
#include "platform/currency.h"

namespace core {
struct Till;
}

namespace dayclose {

// Posts the day into the account table, which the caller has emptied, after the selection pass.
// `cancelled` when the user cancelled the breakdown of a report: the table then holds only part of
// the day. With `unposted` what is left on "Maksu" goes to no account but there: the day left
// records out as damaged, and what they moved is known to no one.
PostingRun postDayTotals(core::Till& till, platform::Currency* unposted = nullptr);

// The sales account of a VAT percent: "Myynti (" and the percent right-aligned in two, "%)".
std::string vatRateSalesAccount(int percent);

}  // namespace dayclose
