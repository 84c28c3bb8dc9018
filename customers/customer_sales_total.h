#pragma once
// What the sale window's customer has bought since a configured day, shown in the customer
// frame's caption ("VIRTANEN OY [ 1234.50 ]") and printed on the receipt as the customer's
// purchase accumulation. "AsTilasto" of section "Asiakas", upper-cased, chooses: "ON" every sale
// line, "RAJAUS" the lines of product classes that the registry section named after the
// customer's group does not exclude, anything else no total. The period starts on the day number
// "AsTilastoNollaa" (default 1 January of this year).
//
// The total follows the customer's own journal chain, newest event first, and reads only the
// records of its vouchers in the period, never the whole journal; nothing is cached.

#include <string>

#include "platform/currency.h"

namespace core {
struct Till;
}

namespace customers {

enum class SalesTotalMode { None, AllLines, ExcludedClasses };

// The mode of "AsTilasto" and the period's first day of "AsTilastoNollaa".
SalesTotalMode salesTotalMode(const core::Till& till);
double salesTotalStartDay(const core::Till& till);

// The total of the customer with this code (without its "A"): from the head of its chain in
// DALMO.006, per event from the start day on, the "M" and "m" lines just before it under its
// voucher number, quantity times unit price (returns subtract). A link that does not point below
// its record, below 1 or past the journal ends the walk. 0 for a code that is no customer.
platform::Currency customerPurchaseTotal(core::Till& till, const std::string& code,
                                         SalesTotalMode mode, double startDay);

// The sale window's customer (akoodi0, the first line of asrek(0) as its name): the caption of
// Asframe is "Asiakas" without a name, the name alone without a total, else the name and
// " [ <total> ]"; returns the total shown, 0 when none is.
platform::Currency showCustomerSalesTotal(core::Till& till);

}  // namespace customers
