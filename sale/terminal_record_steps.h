#pragma once
// The steps of the terminal call's record (sale/terminal_charge.h) that the cashier must hear of
// when the disk refuses them: what the record could not become, and what that means for the money.

#include <string>

#include "sale/terminal_call_record.h"

namespace core {
struct Till;
}  // namespace core

namespace sale {

// The number the voucher about to be stored will receive, six digits.
std::string voucherToCome(core::Till& till);

// " VIRHETILANNE" with the text.
void tellTerminalTrouble(core::Till& till, const std::string& text);

// The call recorded as asked before the terminal is asked, under its data set's identity (made
// now when the data set has none), which `call` then carries. When it cannot be written the
// cashier is told (`notAsked`: that nothing was asked of the terminal), a record the failed write
// left is removed, since the terminal is not asked, and false is returned.
bool recordCallBeforeAsking(core::Till& till, TerminalCharge& call, const std::string& notAsked);

// The record moved to `state`; when it cannot be written the cashier is told with `meaning`, the
// record on disk and `charge` stay as they were, and false is returned.
bool moveTerminalRecord(core::Till& till, TerminalCharge& charge, TerminalCallState state,
                        const std::string& meaning);

// The record removed; when it stays the cashier is told with `meaning` and false is returned.
bool removeTerminalRecordTelling(core::Till& till, const TerminalCharge& charge,
                                 const std::string& meaning);

}  // namespace sale
