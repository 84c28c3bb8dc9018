#include "reports/engine/statistics_exports.h"

#include "core/stand_in_call.h"
#include "core/till.h"

namespace reports::engine {

namespace {

const char* exportFileName(int16_t reportNumber) {
    switch (reportNumber) {
        case 71:
            return "ASI-TIE.DAT";
        case 72:
            return "TOI-TIE.DAT";
        case 83:
            return "ASI-BON.DAT";
        case 144:
            return "ZAD.DAT";
        default:
            return nullptr;
    }
}

}  // namespace

bool writesStatisticsExport(int16_t reportNumber) {
    return exportFileName(reportNumber) != nullptr;
}

std::string openStatisticsExport(core::Till& till, int16_t reportNumber) {
    core::recordStandInCall(till, "openStatisticsExport", std::to_string(reportNumber));
    return {};
}

void writeStatisticsExportLine(core::Till& till, int16_t reportNumber, std::string_view key) {
    core::recordStandInCall(till, "writeStatisticsExportLine",
                            std::to_string(reportNumber) + " " + std::string(key));
}

}  // namespace reports::engine
