#pragma once
// The limit items the user ticked in the report window, asked by the report producers and the
// journal selection pass one key at a time.
//
// Until the limit boxes and their lists are built, the ticked items are the plain set
// ReportsState::chosenLimitKeys, and every key asked is recorded as a call of "cfrap.rlux" with the
// key as its detail.

#include <cstdint>
#include <string>
#include <string_view>

namespace core {
struct Till;
}

namespace reports {

// A ReportLimitKey of a key record: the dimension letter and the number in six digits, a minus
// sign before them ("H000012").
std::string limitKey(char letter, int32_t keyRecordNumber);

// "X" when the ReportLimitKey (a dimension letter and a six-digit key record number, or "T" and a
// product code) is among the ticked items, else " ".
std::string rlux(core::Till& till, std::string_view key);

// No item ticked in any limit box.
void emptyLimitSelection(core::Till& till);

}  // namespace reports
