#include "reports/engine/report_text.h"

#include <string>

#include "core/amount_format.h"
#include "core/stand_in_call.h"
#include "core/till.h"
#include "platform/file.h"

namespace reports::engine {

void writeReportLine(core::Till& till, std::string_view line) {
    core::recordStandInCall(till, "writeReportLine");
    const std::string bytes = core::padRight(line, kReportLineWidth) + "\r\n";
    platform::File text =
        platform::File::open(till.workFolder + "DALMO.txt", platform::Access::ReadWrite,
                             platform::Share::DenyWrite, platform::Create::IfMissing);
    text.writeAt(text.size(), bytes);
}

}  // namespace reports::engine
