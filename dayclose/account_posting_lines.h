#pragma once
// The account table as posting lines of an invoice document.

#include <cstdint>

#include "dayclose/account_posting_record.h"
#include "dayclose/dayclose_state.h"

namespace core {
struct Till;
}

namespace platform {
class File;
}

namespace dayclose {

// The posting line of one account.
AccountPostingRecord accountPostingLine(const AccountTotalRecord& account);

// Writes the posting line of every account whose balance is not 0, in table order, as records
// of 84 characters from record `nextRecord` of the open document on; the table stays as it is.
// Returns the record after the last one written.
int32_t writeAccountPostingLines(const core::Till& till, platform::File& document,
                                 int32_t nextRecord);

}  // namespace dayclose
