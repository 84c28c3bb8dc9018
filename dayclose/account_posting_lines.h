#pragma once
// The account table as posting lines of an invoice document.

#include <cstdint>
#include <string>
#include <vector>

#include "dayclose/account_posting_record.h"
#include "dayclose/dayclose_state.h"

namespace core {
struct Till;
}

namespace platform {
class File;
}

namespace dayclose {

// An account's side and name (" Per " for a debit balance, " An  " for a credit one, then the
// name with its first character as stored and the rest in lower case) and its balance without
// the sign, two decimals, unaligned: the texts of its posting line and of its settlement line.
struct PostingTexts {
    std::string account;
    std::string amount;
};
PostingTexts postingTexts(const AccountTotalRecord& account);

// The posting line of one account.
AccountPostingRecord accountPostingLine(const AccountTotalRecord& account);

// Writes the posting line of every account whose balance is not 0, in table order, as records
// of 84 characters from record `nextRecord` of the open document on; the table stays as it is.
// Returns the record after the last one written.
int32_t writeAccountPostingLines(const core::Till& till, platform::File& document,
                                 int32_t nextRecord);
// The same lines as texts, for a document held in memory.
std::vector<std::string> accountPostingTexts(const core::Till& till);

}  // namespace dayclose
