#pragma once
// The detail rows of the day close (bookkeeping detail levels 6 to 10): one 98-column row per sale
// line in DALMO.TXT of the program folder, after six header rows of which the first two hold the
// settlement's start and end. The rows begin with the party that the detail pages print them
// under: the product group (6), the print mode letter and the product class (7, 8) or the
// supplier (9, 10).

#include <optional>
#include <string>
#include <string_view>

#include "platform/currency.h"

namespace core {
struct Till;
}

namespace dayclose {

inline constexpr std::size_t kDetailRowWidth = 98;

// The commission percent that a product class's name gives ("12,5%" 12.5, "7%" 7); nothing
// unless the name begins with a number above 0.
std::optional<platform::Currency> commissionPercent(std::string_view className);
// value x percent / 100, to cents with a half cent to the even cent.
platform::Currency commissionOf(platform::Currency value, platform::Currency percent);

// Row 1: the day close's settlementStartTime, or the first day of the report period with
// "00:00:00". Row 2: the end, transactionTime in the day close; from the reports the last day of
// the period with the time now when that day is today, else "24:00:00".
std::string detailPeriodStart(core::Till& till);
std::string detailPeriodEnd(core::Till& till);

// The rows of the sale line in the engine's journal buffer, its product in journalProduct. Each
// is 98 characters.
std::string journalDetailRow(core::Till& till);
std::string productDetailRow(core::Till& till);
std::string commissionDetailRow(core::Till& till, platform::Currency commission);

}  // namespace dayclose
