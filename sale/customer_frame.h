#pragma once
// What the fields of the sale window's customer frame Asframe share: its two heights, the
// registry switches that decide what the till may do with a customer, and the ways out of the
// frame to the product code.

#include "sale/sale_window.h"

namespace core {
struct Till;
}  // namespace core

namespace sale {

inline constexpr int kCustomerFrameCollapsed = 1150;
inline constexpr int kCustomerFrameExpanded = 6330;

// "Asiakaslukko" of section "Asiakas" at "Ei", its default: customers are created and changed at
// the till; anything else leaves them to the chain's register.
bool customersEditableAtTill(const core::Till& till);
// "Asryhmälukko" at "On": groups are only picked from the list, and the notes wait for one.
bool customerGroupsLocked(const core::Till& till);

void collapseCustomerFrame(SaleWindow& w);
void expandCustomerFrame(SaleWindow& w);
// The contact text, notes, discount and group emptied, the group open and the passive box
// unticked: nothing of a previous customer stays in the frame.
void emptyCustomerDetails(SaleWindow& w);

enum class CustomerCaption { WithTotal, Unchanged };
// Out of the frame to the product code, enabled, with the focus; the caption then shows the
// customer's name and purchase total when asked.
void goOnToProductCode(core::Till& till, SaleWindow& w, CustomerCaption caption);
// The notes left forward: the customer stored as the frame shows it (a new one created), the
// frame closed and the product code next. A customer that a failing file left unstored is told
// so, and the notes `from` keep the focus, where the next Enter stores it.
void saveCustomerAndGoOn(core::Till& till, SaleWindow& w, CustomerCaption caption,
                         ui::TextBox& from);

}  // namespace sale
