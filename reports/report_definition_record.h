#pragma once
// The first record of a report definition in the shipped report catalogue DALMO.rpt of the
// program folder: 104 bytes, at the odd record numbers 1, 3, 5 and so on; the record after it
// holds the report's column heading. A definition is addressed by the number of its first record.

#include <cstdint>

#include "platform/fixed_string.h"
#include "platform/record_codec.h"

namespace reports {

inline constexpr const char* kReportCatalogueName = "DALMO.rpt";

struct ReportDefinitionRecord {
    platform::FixedString<1> reportClass;
    platform::FixedString<1> reserved1;
    // What the report engine produces.
    int16_t reportNumber = 0;
    // Shown in the pick list and put into the report name field.
    platform::FixedString<27> reportName;
    // "B": listed only when the installation names the number.
    platform::FixedString<1> visibilityFlag;
    platform::FixedString<2> reserved2;
    int16_t rowDetailMode = 0;
    platform::FixedString<1> sortable;
    // "1": the report reads the journal selection first.
    platform::FixedString<1> logSelection;
    // Its first 13 characters head the report's group in the pick list.
    platform::FixedString<25> category;
    platform::FixedString<24> reserved3;
    // One character per limit position; "0" leaves the position's limit boxes off.
    platform::FixedString<8> limitMask;
    platform::FixedString<1> dateMode;
    platform::FixedString<8> selectionFlags;

    static constexpr std::size_t kSize = 104;
    template <class V>
    constexpr void fields(V& v) {
        v(reportClass), v(reserved1), v(reportNumber), v(reportName), v(visibilityFlag),
            v(reserved2), v(rowDetailMode), v(sortable), v(logSelection), v(category), v(reserved3),
            v(limitMask), v(dateMode), v(selectionFlags);
    }
};
static_assert(platform::checkRecordSize<ReportDefinitionRecord>());

}  // namespace reports
