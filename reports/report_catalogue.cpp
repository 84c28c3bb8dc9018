#include "reports/report_catalogue.h"

#include <string>

#include "core/file_table.h"
#include "core/till.h"
#include "platform/file.h"

namespace reports {

void forEachReportDefinition(const core::Till& till,
                             const std::function<bool(const ReportDefinition&)>& visit) {
    const std::string path = platform::resolvePath(till.programFolder + kReportCatalogueName);
    if (!platform::fileExists(path)) return;
    const platform::File catalogue = platform::File::openSharedRead(path);
    const int32_t records = core::recordCount(catalogue, ReportDefinitionRecord::kSize);
    for (int32_t first = 1; first + 1 <= records; first += 2) {
        const auto definition = core::readRecord<ReportDefinitionRecord>(catalogue, first);
        const auto heading = core::readRecord<ReportHeadingRecord>(catalogue, first + 1);
        if (!definition || !heading) return;
        if (!visit(ReportDefinition{first, *definition, *heading})) return;
    }
}

std::optional<ReportDefinition> findReportDefinition(const core::Till& till, int32_t firstRecord) {
    std::optional<ReportDefinition> found;
    forEachReportDefinition(till, [&](const ReportDefinition& d) {
        if (d.firstRecord != firstRecord) return true;
        found = d;
        return false;
    });
    return found;
}

std::optional<ReportDefinition> findReportByNumber(const core::Till& till, int16_t reportNumber) {
    std::optional<ReportDefinition> found;
    forEachReportDefinition(till, [&](const ReportDefinition& d) {
        if (d.definition.reportNumber != reportNumber) return true;
        found = d;
        return false;
    });
    return found;
}

}  // namespace reports
