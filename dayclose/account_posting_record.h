#pragma once
// The 84-character posting line that invoicing writes into an invoice document after its last
// line, one per account of the account table with a balance.

#include <cstddef>

#include "platform/fixed_string.h"
#include "platform/record_codec.h"

namespace dayclose {

struct AccountPostingRecord {
    // " Per " for a debit balance, " An  " for a credit one, then the account name with its first
    // character as stored and the rest in lower case.
    platform::FixedString<25> account;
    // The balance without its sign, two decimals, right-aligned.
    platform::FixedString<13> amount;
    platform::FixedString<46> filler;

    static constexpr std::size_t kSize = 84;
    template <class V>
    constexpr void fields(V& v) {
        v(account), v(amount), v(filler);
    }
};
static_assert(platform::checkRecordSize<AccountPostingRecord>());

}  // namespace dayclose
