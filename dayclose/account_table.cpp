/*
 * Keeps the accounts of a run in a sorted vector and moves amounts between them. Lookups turn the
 * name into a key with accountKey and then search by halves in findOrAddAccount, so the order and
 * the single entry per key rest on new accounts being inserted at the place found there.
 * postDoubleEntry adds and subtracts the same amount, which keeps the sum of the balances
 * unchanged.
 */
#include "dayclose/account_table.h"

#include <algorithm>

#include "core/till.h"
#include "dayclose/dayclose_state.h"
#include "platform/fixed_string.h"
#include "platform/text.h"

namespace dayclose {

namespace {

constexpr const char* kRenamingSection = "Muuntotaulu";

}  // namespace

void clearAccountTotals(core::Till& till) {
    till.dayclose.accountTotals.clear();
}

// The mapped name is not looked up a second time. Upper-casing comes after the mapping, so "1910
// Kassa" and "1910 kassa" give one key.
std::string accountKey(const core::Till& till, std::string_view name) {
    const std::string given(name);
    const std::string mapped = till.registry.get(kRenamingSection, given, given);
    return platform::FixedString<25>(platform::upperCase(mapped)).str();
}

int32_t findOrAddAccount(core::Till& till, std::string_view name) {
    const platform::FixedString<25> key(accountKey(till, name));
    auto& table = till.dayclose.accountTotals;
    // FixedString compares its bytes unsigned, so the Windows-1252 letters sort after "Z".
    const auto place = std::lower_bound(
        table.begin(), table.end(), key,
        [](const AccountTotalRecord& entry, const auto& k) { return entry.accountName < k; });
    // Taken before the insert, which may invalidate place.
    const auto index = place - table.begin();
    if (place == table.end() || place->accountName != key) {
        table.insert(place, AccountTotalRecord{key, {}});
    }
    return static_cast<int32_t>(index) + 1;
}

void postDoubleEntry(core::Till& till, std::string_view debitAccount,
                     std::string_view creditAccount, platform::Currency amount) {
    findOrAddAccount(till, debitAccount);
    // This number survives the second debit lookup, which finds its account and inserts nothing.
    const int32_t credit = findOrAddAccount(till, creditAccount);
    // Entering the credit account may have moved the debit entry.
    const int32_t debit = findOrAddAccount(till, debitAccount);
    auto& table = till.dayclose.accountTotals;
    table[debit - 1].balance += amount;
    table[credit - 1].balance -= amount;
}

// The till is not const because asking for an unknown account inserts it and shifts the entries
// behind it.
platform::Currency accountBalance(core::Till& till, std::string_view name) {
    return till.dayclose.accountTotals[findOrAddAccount(till, name) - 1].balance;
}

}  // namespace dayclose
