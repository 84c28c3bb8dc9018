#pragma once
// The group of a customer or supplier: the key record of its customer or supplier group, kept in
// its information record of DALMO.014.
//
// Until the customer and supplier information records are built this reads only the group field,
// through the read set, and records each call as "getKeyInfoGroup" with the key record number as
// its detail.

#include <cstdint>

namespace core {
struct Till;
}

namespace customers {

// 0 for a number of 0 or below, or beyond the records of DALMO.014; otherwise the record's
// groupRecordNumber.
int32_t getKeyInfoGroup(core::Till& till, int32_t keyRecordNumber);

}  // namespace customers
