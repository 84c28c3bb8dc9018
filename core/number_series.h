#pragma once
// The number series of the control record, read fresh and written back inside the write-mode
// bracket so that tills never hand out the same number.

#include <cstdint>

#include "core/till.h"

namespace core {

// The series of the control record that number offers and orders.
inline constexpr int16_t kOfferSeries = 12;
inline constexpr int16_t kOrderSeries = 11;
// The series that numbers the goods receipts' purchase vouchers.
inline constexpr int16_t kPurchaseVoucherSeries = 2;

// Reads record 1 of DALMO.000 from its slot into till.controlRecord, so that what other tills
// stored is seen; throws std::runtime_error when the data set has no control record.
ControlRecord& loadControlRecord(Till& till);
// Writes till.controlRecord back as record 1; needs the write-mode bracket.
void storeControlRecord(Till& till);
// Advances number series `series` by `step` and returns its new value; step 0 only reads.
// A non-zero step writes the record and needs the write-mode bracket.
int32_t advanceNumberSeries(Till& till, int16_t series, int32_t step);
// The number the voucher being written will receive at its commit: the voucher series read
// without stepping, plus 1, or 1 where the series wraps.
int32_t nextVoucherNumber(Till& till);
// Adds delta to the update counter (an index insertion or a purge in progress) and writes it.
// A delta below -999 ends a purge: -(n + 1000) lowers the open card batch range by n and the
// counter by 1000.
void adjustUpdateCounter(Till& till, int32_t delta);
void setLongestCodeLength(Till& till, int16_t length);
// Stores the last number handed out as an automatic product code, stamping the counter change.
// Needs the write-mode bracket.
void setLastProductNumber(Till& till, platform::Currency number);

}  // namespace core
