/*
 * Turns the day's account totals into posting lines, either written to a document file or returned
 * as encoded texts. Both outputs build their lines with accountPostingLine and skip zero balances,
 * so they agree on content and order.
 */
#include "dayclose/account_posting_lines.h"

#include <string>

#include "core/amount_format.h"
#include "core/file_table.h"
#include "core/till.h"
#include "dayclose/dayclose_state.h"
#include "platform/file.h"
#include "platform/record_codec.h"
#include "platform/text.h"

namespace dayclose {

namespace {

// The name as a line shows it: its first character as stored, the rest in lower case.
std::string displayedName(const platform::FixedString<25>& name) {
    const std::string stored = name.trimmed();
    // The substr(1) below would throw on an empty name.
    if (stored.empty()) return stored;
    return stored.substr(0, 1) + platform::lowerCase(std::string_view(stored).substr(1));
}

}  // namespace

PostingTexts postingTexts(const AccountTotalRecord& account) {
    // The side carries the sign, so the amount is shown without one: -50 becomes "An" with 50.
    // Both prefixes are five characters long, which keeps the names aligned.
    const bool debit = account.balance > platform::Currency();
    const auto magnitude = debit ? account.balance : -account.balance;
    return {(debit ? " Per " : " An  ") + displayedName(account.accountName),
            platform::trimLeft(core::formatAmount(magnitude, 14))};
}

AccountPostingRecord accountPostingLine(const AccountTotalRecord& account) {
    const PostingTexts texts = postingTexts(account);
    AccountPostingRecord line;
    line.account = texts.account;
    // Right-aligns the amount: six characters get seven blanks in front.
    line.amount = platform::right(std::string(13, ' ') + texts.amount, 13);
    return line;
}

int32_t writeAccountPostingLines(const core::Till& till, platform::File& document,
                                 int32_t nextRecord) {
    for (const auto& account : till.dayclose.accountTotals) {
        // A skipped account uses up no record number, so the lines stay consecutive and the
        // returned number is the next free one.
        if (account.balance == platform::Currency()) continue;
        core::writeRecord(document, nextRecord++, accountPostingLine(account));
    }
    return nextRecord;
}

std::vector<std::string> accountPostingTexts(const core::Till& till) {
    std::vector<std::string> texts;
    for (const auto& account : till.dayclose.accountTotals) {
        if (account.balance == platform::Currency()) continue;
        const auto bytes = platform::encodeRecord(accountPostingLine(account));
        texts.emplace_back(bytes.begin(), bytes.end());
    }
    return texts;
}

}  // namespace dayclose
