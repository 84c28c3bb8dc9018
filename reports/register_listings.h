#pragma once
// The register listings of the listing producer: customers and suppliers (8, 9), product groups
// and classes with their products (10, 11), customer and supplier groups with their members (53,
// 55), customer balances at a date (33), the address listings (59, 60), the sales-account
// reconciliation (81) and the supplier status list (140).
//
// Each visits the keys of its type in key order, the type's header key "*" included, and lists
// those the limits of the report window select:
// - no limit box ticked: every key but the passive ones (report 33 lists those too);
// - only the row conditions: every key, passive too, whose row text holds the search text;
// - groups and classes: the keys chosen in their own box;
// - customers and suppliers: a party box takes the parties chosen by name, passive ones too; a
//   group box the active parties of the chosen groups; both boxes the active parties chosen by name
//   that belong to a chosen group;
// - boxes of other dimensions only: no key.
// The row minimum and maximum have no value to test in these listings and are not applied.

#include <cstdint>

namespace core {
struct Till;
}

namespace reports {

bool isRegisterListing(int16_t reportNumber);

// Appends the listing's lines and closing lines to the open report text. False when the user
// cancelled: the report window has then left the report, and nothing more is written.
bool runRegisterListing(core::Till& till, int16_t reportNumber);

}  // namespace reports
