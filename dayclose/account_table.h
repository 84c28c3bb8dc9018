#pragma once
// The account table of a bookkeeping run (DaycloseState::accountTotals): accounts found by name
// through the installation's renaming in section "Muuntotaulu", and postings that move an amount
// from a credit account to a debit account.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/currency.h"

namespace core {
struct Till;
}

namespace dayclose {

// Empties the table before a run posts into it.
void clearAccountTotals(core::Till& till);

// The name as the table stores it: mapped through "Muuntotaulu" (the name itself when the key is
// missing), upper-cased, cut or blank-padded to 25.
std::string accountKey(const core::Till& till, std::string_view name);

// The entry number (from 1) of the account, entered with balance 0 at its place in the order when
// absent. An entry number holds only until the next account is entered.
int32_t findOrAddAccount(core::Till& till, std::string_view name);

// Enters both accounts, then adds the amount to the debit and takes it from the credit. A zero
// amount still enters both; one account on both sides stays as it was.
void postDoubleEntry(core::Till& till, std::string_view debitAccount,
                     std::string_view creditAccount, platform::Currency amount);

// Balance of the account the name maps to, entered when absent.
platform::Currency accountBalance(core::Till& till, std::string_view name);

}  // namespace dayclose
