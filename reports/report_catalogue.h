#pragma once
// The report catalogue DALMO.rpt, shipped beside the program and only read: pairs of records, a
// ReportDefinitionRecord at the odd record number j and its ReportHeadingRecord at j + 1. A
// definition is known by j, the number of its first record. A missing catalogue holds nothing,
// and a last pair that lacks its heading record is not a definition.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "reports/report_definition_record.h"
#include "reports/report_heading_record.h"

namespace core {
struct Till;
}

namespace reports {

struct ReportDefinition {
    int32_t firstRecord = 0;
    ReportDefinitionRecord definition;
    ReportHeadingRecord heading;
};

// Calls `visit` for every definition in file order until it returns false.
void forEachReportDefinition(const core::Till& till,
                             const std::function<bool(const ReportDefinition&)>& visit);

// The definition whose first record is firstRecord; none when no pair starts there.
std::optional<ReportDefinition> findReportDefinition(const core::Till& till, int32_t firstRecord);

// The first definition of the report number; none when the catalogue lacks it.
std::optional<ReportDefinition> findReportByNumber(const core::Till& till, int16_t reportNumber);

// What keeps reports from the pick list, told to the user in a message naming the file: the
// catalogue missing from the program folder, cut short (its last definition incomplete) or
// unreadable; "" when it is whole.
std::string reportCatalogueProblem(const core::Till& till);
// Shows that problem, when there is one, in a message box.
void warnOfReportCatalogueProblem(core::Till& till);

}  // namespace reports
