#pragma once
// A voucher this till stored, as the journal proves it: the closing record the storing bracket
// appended. Marks and plans the till leaves for itself lie where others may write; what they
// claim of a voucher is believed only as far as this record bears it out.

#include <cstdint>
#include <optional>
#include <string_view>

#include "core/log_record.h"
#include "core/till.h"

namespace core {

struct StoredVoucher {
    int32_t number = 0;  // the closing record's number in the journal
    LogRecord closing;
};

// The latest closing record ("A" or "N") of voucher `voucher` (six digits) of this till and store
// in the committed journal, at or after `notBefore` (a journal time); none when the journal holds
// none or is not open.
std::optional<StoredVoucher> storedVoucherOfThisTill(const Till& till, std::string_view voucher,
                                                     double notBefore = 0);
// The latest closing record of this till and store in the committed journal, whatever its
// voucher: the last sale or movement the till stored. None when the journal holds none or is not
// open.
std::optional<StoredVoucher> latestVoucherOfThisTill(const Till& till);

}  // namespace core
