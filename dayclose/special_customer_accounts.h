#pragma once
// The account names of the special customers' bookkeeping, formed from the names of the
// customer's group, the customer and the product class (key names of 25 characters as stored).

#include <string>
#include <string_view>

namespace dayclose {

// Credit of a special customer's line: the group name up to its first blank and "-" (replaced
// by "3008-0-" when that makes six characters or more), the installation's code ("VankilaKoodi"),
// "-" and the class name, blanks trimmed.
std::string specialCustomerSalesAccount(std::string_view groupName, std::string_view code,
                                        std::string_view className);

// Debit of a special customer's settlement, by the sixth character of the group name.
std::string specialCustomerReceivableAccount(std::string_view groupName);

// Debit of an invoice settlement: the group name's first four characters; for a group whose name
// holds "SISÄ" (in capitals) followed by "422-" and the customer's name, cut to 25; trimmed.
std::string invoiceSettlementAccount(std::string_view groupName, std::string_view customerName);

}  // namespace dayclose
