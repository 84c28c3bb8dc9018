#pragma once
// One record of the selection files DALMOTAP.TMP and DALMOVTE.TMP: the number of a DALMO.004
// record that a selection pass chose.

#include <cstdint>

#include "platform/record_codec.h"

namespace reports {

struct LogSelectionRecord {
    int32_t logRecord = 0;

    static constexpr std::size_t kSize = 4;
    template <class V>
    constexpr void fields(V& v) {
        v(logRecord);
    }
};
static_assert(platform::checkRecordSize<LogSelectionRecord>());

}  // namespace reports
