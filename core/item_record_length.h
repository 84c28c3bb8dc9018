#pragma once
// The widening of the item records of DALMO.002 and DALMO.003 from 280 to 356 bytes (data stored
// before version 4.081): the first 132 bytes and the last 24 are kept, the 124-character text
// between them becomes the 200-character notes, padded with blanks.
//
// The new records are written into DALMO.222 and DALMO.333, which the bracket's commit renames
// over the old files, both or neither: a till that dies before the commit leaves the old files as
// they were and the new ones removed, one that dies after it has both renames finished by the next
// start.

#include <cstdint>

namespace core {

struct Till;

inline constexpr int64_t kOldItemRecordLength = 280;
inline constexpr int64_t kItemRecordLength = 356;

// Needs the write-mode bracket and the two files to itself: while another till still holds one
// of them open the box " Sulje ensin kaikki muut työasemat " tells so and the program ends
// (core::ProgramExit), the old files in place.
void convertItemRecordLength(Till& till);

}  // namespace core
