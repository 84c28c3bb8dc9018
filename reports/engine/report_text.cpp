#include "reports/engine/report_text.h"

#include <string>

#include "core/amount_format.h"
#include "core/till.h"
#include "platform/file.h"

namespace reports::engine {

namespace {
platform::File openText(core::Till& till) {
    return platform::File::open(till.workFolder + "DALMO.txt", platform::Access::ReadWrite,
                                platform::Share::DenyWrite, platform::Create::IfMissing);
}
}  // namespace

void openReportText(core::Till& till) {
    auto& run = till.reportEngine.run;
    till.files.close(kReportTextSlot);
    till.files.put(kReportTextSlot, openText(till));
    till.files.at(kReportTextSlot).truncate(0);
    run.reportTextWriting = true;
    run.reportTextEnd = 0;
}

void closeReportText(core::Till& till) {
    till.files.close(kReportTextSlot);
    till.reportEngine.run.reportTextWriting = false;
}

void writeReportLine(core::Till& till, std::string_view line) {
    const std::string bytes = core::padRight(line, kReportLineWidth) + "\r\n";
    auto& run = till.reportEngine.run;
    if (run.reportTextWriting && till.files.isOpen(kReportTextSlot)) {
        till.files.at(kReportTextSlot).writeAt(run.reportTextEnd, bytes);
        run.reportTextEnd += static_cast<int64_t>(bytes.size());
        return;
    }
    platform::File text = openText(till);
    text.writeAt(text.size(), bytes);
}

}  // namespace reports::engine
