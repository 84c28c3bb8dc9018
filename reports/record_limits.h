#pragma once
// The tests by which the journal selection pass keeps or drops a journal record: one limit
// dimension of the report window, or one rule of the pass. The record tested is
// ReportsState::selectionLogRecord; callers write the result back into its type, so that a record
// that failed once stays failed through the remaining tests.

#include <cstdint>

namespace core {
struct Till;
}

namespace reports {

// Codes beyond the limit dimensions 0 (sellers) to 8 (supplier groups).
inline constexpr int16_t kTillPrefixRule = 9;   // store and till begin with "RapoRajaus"
inline constexpr int16_t kDetailRuleBase = 95;  // + detail mode 1 to 3
inline constexpr int16_t kOwnTillRule = 99;     // store and till are this till's

// The record's type when it passes, kFailedRecordType when it fails; any other code fails every
// record. The dimensions ask cfrap.rlux whether the record's key was ticked; the product-based
// ones load the record's product first. A detail rule counts a closing record or money movement
// paid into a sales account in row 22 whatever its outcome.
char testReportLimit(core::Till& till, int16_t code);

}  // namespace reports
