#pragma once
// The listings that read no journal selection: the settings printout (76), the cash settlement
// reprints (58, 97, 98), the customer benefit list (48) and the pick-up notice log (901). Each
// appends its lines to the open report text after the engine's header; the reprints close the
// text and show it themselves.

#include <cstdint>
#include <string>
#include <vector>

namespace core {
struct Till;
}

namespace platform {
class Registry;
}

namespace reports {

// Runs the listing `reportNumber` (one of the six above; any other writes nothing).
void runSpecialListing(core::Till& till, int16_t reportNumber);

// 76: the registry's application key drawn as a tree, its six sections in a fixed order with
// every value in file order; a line break inside a value shows as a blank.
std::vector<std::string> settingsTreeLines(const platform::Registry& registry);

// 58, 97, 98: the settlement composed for the chosen voucher (or the report's period) into the
// report text and, with a receipt printer port set, onto the receipt printer; then the text is
// shown from its first page. A composition the user cancelled writes, prints and shows nothing.
void runSettlementReprint(core::Till& till);

// 48: a head line per campaign file a*.0ET of the data folder (names in order without regard to
// case) and a line per chosen customer group, product group, class or product, then a dash line.
void runBenefitListing(core::Till& till);

// 901: the log NoutoLoki/<principal>.txt of the work folder copied line by line, with the
// purchase, inventory and sales totals after it. The principal is the goods receipt window's
// supplier code; a code that is no plain file name reads the log "muut".
void runPickupLogListing(core::Till& till);
// The log's name for a typed supplier code: "tähti" for one holding "*", "muut" for one that would
// lead out of the log folder.
std::string pickupLogName(const std::string& supplierCode);

}  // namespace reports
