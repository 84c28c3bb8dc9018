#pragma once
// Whether a customer or supplier passes the party limits ticked in the report window: the party
// box (customers 1, suppliers 2) and the group box (customer groups 7, supplier groups 8). The
// party is the key record in journalKeyRecord; its passive-flag field carries the verdict, the
// partyIncludeMark: "X" the party passes, a blank it is dropped.
//
// A box counts as ticked only at Value 1: a greyed box (2) limits nothing here.

namespace core {
struct Till;
}

namespace reports::engine {

// The party's own box and its group's box. Group box alone: the group is chosen and the party is
// not passive. Party box alone: the party is chosen, passive or not. Both: all three, as the
// journal selection and the register listings take them. Callers run a test only when a box of
// its pair is ticked.
void applyCustomerLimits(core::Till& till);
void applySupplierLimits(core::Till& till);

// The customer box or the customer-group box holds 1: applyCustomerLimits has something to test.
bool customerLimitsTicked(const core::Till& till);
// The supplier box or the supplier-group box holds 1: applySupplierLimits has something to test.
bool supplierLimitsTicked(const core::Till& till);

// Limit box 0 to 9 holds exactly 1.
bool limitBoxTicked(const core::Till& till, int box);

}  // namespace reports::engine
