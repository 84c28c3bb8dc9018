#pragma once
// The one record of the till's lock and pointer file DALMO.<till>H.

#include "platform/currency.h"
#include "platform/record_codec.h"

namespace core {

struct TillPointerRecord {
    // Last journal record appended by this till.
    platform::Currency lastLogRecord = platform::Currency::fromUnits(1);
    // Journal record of this till's latest session event (login, log-out, take-over).
    platform::Currency baseLogRecord = platform::Currency::fromUnits(1);

    static constexpr std::size_t kSize = 16;
    template <class V>
    constexpr void fields(V& v) {
        v(lastLogRecord), v(baseLogRecord);
    }
};
static_assert(platform::checkRecordSize<TillPointerRecord>());

}  // namespace core
