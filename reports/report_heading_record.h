#pragma once
// The second record of a report definition in the report catalogue DALMO.rpt: the column heading
// of the report, which becomes line 4 of the report text. A character 160 in it stands over each
// column the report viewer can sort by. The record is 102 bytes in a 104-byte slot.

#include <cstdint>

#include "platform/fixed_string.h"
#include "platform/record_codec.h"

namespace reports {

// The character that marks a sortable column in a column heading.
inline constexpr char kSortableColumnMark = '\xA0';

struct ReportHeadingRecord {
    platform::FixedString<2> reserved1;
    int16_t reserved2 = 0;
    platform::FixedString<98> columnHeading;
    platform::FixedString<2> slotRest;

    static constexpr std::size_t kSize = 104;
    template <class V>
    constexpr void fields(V& v) {
        v(reserved1), v(reserved2), v(columnHeading), v(slotRest);
    }
};
static_assert(platform::checkRecordSize<ReportHeadingRecord>());

}  // namespace reports
