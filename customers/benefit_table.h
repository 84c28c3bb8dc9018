#pragma once
// The benefit tables in which the sale looks up a customer's campaign percents and prices:
// DALMO.007, compiled from the campaign files valid today, and DALMO.117, which another program
// may leave in the data folder and which the till only reads.
//
// The rebuild runs in a write-mode bracket of its own (nested in a campaign save's): the new table
// is written under another name and renamed over DALMO.007, so that a till looking up a benefit
// meanwhile reads the old table or the new one, never a part; expired campaign files go once the
// new table is in place. At a new day's first print any failure leaves the old table whole, as if
// the rebuild had not run; the print tells its cause, and the next print of a new day or campaign
// save tries again. In a campaign save, and once it has written in a change a print runs in, the
// failure is that change's.

#include <string>
#include <string_view>

#include "customers/benefit_record.h"

namespace core {
struct Till;
}  // namespace core

namespace customers {

inline constexpr const char* kBenefitTableName = "DALMO.007";
inline constexpr const char* kSecondBenefitTableName = "DALMO.117";

// Recreates DALMO.007 from the campaign files of the data folder, in name order: a campaign that
// ended before today is deleted, one that starts after today waits in its file, the others give
// one record per combination line under their "D" key, created when missing. Empty when made;
// otherwise the cause, in the user's words, of the data folder taking no change: the old table
// and the campaign files stand, and the work is still owed. Inside another open change only a
// campaign file that cannot be read is answered so, before anything is written; a failure once
// the rebuild has begun writing (its keys are then that change's) is thrown as
// platform::FileError, for that change to be taken back as a whole.
std::string rebuildBenefitTable(core::Till& till);
// The same rebuild as a part of the caller's change: a failure is thrown as platform::FileError,
// for the caller's bracket to take back with the rest (a campaign saved is stored with its table
// or not at all).
void rebuildBenefitTableInBracket(core::Till& till);

// The bytes of the table at `path`; empty when it is missing or cannot be read. A reader never
// creates a table.
std::string readBenefitTableBytes(const std::string& path);

// Calls `each` with every whole record of the table's bytes, in file order.
template <class Each>
void forEachBenefitRecord(std::string_view bytes, Each&& each) {
    BenefitRecord record;
    for (std::size_t at = 0; at + BenefitRecord::kSize <= bytes.size();
         at += BenefitRecord::kSize) {
        platform::decodeRecordInto(bytes.substr(at, BenefitRecord::kSize), record);
        each(record);
    }
}

}  // namespace customers
