#pragma once
// An accepted reference payment on the customer's sales account: the balance raised, a rest of at
// most 0.09 written off so that the account comes out even, and the "A" journal record of the
// payment at the head of the customer's chain.

#include <cstdint>
#include <string>

#include "platform/currency.h"

namespace core {
struct Till;
}  // namespace core

namespace invoicing {

// R, C and the new balance of a payment P on a balance B: R is B + P cut to cents, kept only when
// it is at most 0.09 either way; C = P - R; the new balance B + C cut to cents (0 whenever R was
// kept).
struct ReferenceSettlement {
    platform::Currency writtenOff;
    platform::Currency credited;
    platform::Currency newBalance;
};
ReferenceSettlement settleReferencePayment(platform::Currency balance, platform::Currency paid);

// Posts `paid` for the customer whose key core::findKeyIndexPosition has just found at
// `indexPosition` (the key in Till::keyProbe), inside the caller's write-mode bracket: both
// copies of the key record, the voucher and account event series, the journal record with the
// shown reference. Returns the settlement and the customer's key record number; an account that
// comes out even has no pending collective-invoice lines any more (pendingLinesFileName), which
// the caller deletes.
struct PostedReferencePayment {
    ReferenceSettlement settled;
    int32_t customerRecord = 0;
};
PostedReferencePayment postReferencePayment(core::Till& till, int32_t indexPosition,
                                            const std::string& shownReference,
                                            platform::Currency paid);
// "K<record, six digits>.0KL".
std::string pendingLinesFileName(int32_t customerRecord);

}  // namespace invoicing
