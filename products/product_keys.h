#pragma once
// Group and class keys that no product uses any more are made passive, so that the search lists
// and the new-product dialog stop offering them.

#include <cstdint>

namespace core {
struct Till;
}  // namespace core

namespace products {

// Marks the group or class key of DALMO.005 record `keyRecordNumber` passive (in DALMO.005 and
// DALMO.006) when fewer than two listed products use it as their group or class, persons not
// counted. The product save calls this for the old key before writing the changed product, which
// still counts once: the threshold is two for that reason. Record 0 and the header keys "R*" and
// "S*" are left alone. Needs the write-mode bracket.
void passivateUnusedProductKey(core::Till& till, int32_t keyRecordNumber);

}  // namespace products
