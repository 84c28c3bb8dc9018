#pragma once
// The register event of an item ("P" created, "V" changed) as the journal of a test data set of
// store 01 at till 01 holds it, written by the seller "SYS": for comparing a written event whole.

#include <cstdint>
#include <string>

#include "core/log_record.h"

namespace testing_support {

inline core::LogRecord itemEvent(core::LogRecordType type, const std::string& code, double time,
                                 int32_t previousEvent = 0) {
    core::LogRecord event;
    event.setType(type);
    event.voucherNumber = "000000";
    event.lineNumber = "000";
    event.eventTime = time;
    event.storeId = "01";
    event.tillId = "01";
    event.userCode = "SYS";
    event.itemCode = code;
    event.productChainLink = previousEvent;
    return event;
}

}  // namespace testing_support
