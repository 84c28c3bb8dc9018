#pragma once
// The group of a customer or supplier: the key record of its customer or supplier group, kept in
// its information record of DALMO.014; and the group key's passive flag, which follows whether
// any party still names the group.

#include <cstdint>

namespace core {
struct Till;
}

namespace customers {

// 0 for a number of 0 or below, or beyond the records of DALMO.014; otherwise the record's
// groupRecordNumber. The record read stays in till.keyInfo.
int32_t getKeyInfoGroup(core::Till& till, int32_t keyRecordNumber);

// Makes the group key of that number passive when fewer than two information records name it,
// the party being saved among them; a group with two members is left as it is, and so are 0 and
// a number the key register does not hold. Needs the write-mode bracket; the shared copy of the
// party's record is left as it was.
void markGroupPassiveIfUnused(core::Till& till, int32_t groupKeyRecord);

}  // namespace customers
