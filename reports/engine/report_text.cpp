#include "reports/engine/report_text.h"

#include <algorithm>
#include <string>

#include "core/amount_format.h"
#include "core/mark_reader.h"
#include "core/till.h"
#include "platform/file.h"
#include "reports/engine/report_engine_state.h"

namespace reports::engine {

namespace {

// Gathered lines are written once they fill about this much.
constexpr std::size_t kWriteBlock = 64 * 1024;

constexpr const char* kUnfinishedMark = "DALMOTXT.KES";

std::string markPath(const core::Till& till) {
    return platform::resolvePath(till.workFolder + kUnfinishedMark);
}

// Makes the mark; false where it cannot be made (a folder at its name, a folder that refuses new
// files): the caller then empties the text first, which needs no mark.
bool markUnfinished(const core::Till& till) {
    try {
        platform::File::open(markPath(till), platform::Access::ReadWrite, platform::Share::DenyNone,
                             platform::Create::IfMissing);
        return true;
    } catch (const platform::FileError&) {
        return false;
    }
}

// The mark gone once the text is whole. A mark that cannot be removed would leave the finished
// text shown as no report, so it is told (platform::FileError), and the next run removes it.
void removeMark(const core::Till& till) {
    if (reportTextUnfinished(till)) core::deleteMarkFile(markPath(till), till.workFolder);
}

platform::File openText(core::Till& till) {
    return platform::File::open(till.workFolder + "DALMO.txt", platform::Access::ReadWrite,
                                platform::Share::DenyWrite, platform::Create::IfMissing);
}

bool runTextOpen(core::Till& till) {
    return till.reportEngine.run.reportTextWriting && till.files.isOpen(kReportTextSlot);
}

}  // namespace

void openReportText(core::Till& till) {
    auto& run = till.reportEngine.run;
    closeReportText(till);
    run.reportTextPending.clear();
    till.files.put(kReportTextSlot, openText(till));
    if (!markUnfinished(till)) till.files.at(kReportTextSlot).truncate(0);
    run.reportTextWriting = true;
    run.reportTextEnd = 0;
}

void reopenReportText(core::Till& till) {
    auto& run = till.reportEngine.run;
    closeReportText(till);
    run.reportTextPending.clear();
    till.files.put(kReportTextSlot, openText(till));
    run.reportTextWriting = true;
    run.reportTextEnd = till.files.at(kReportTextSlot).size();
}

void closeReportText(core::Till& till) {
    if (runTextOpen(till)) {
        flushReportText(till);
        platform::File& text = till.files.at(kReportTextSlot);
        const int64_t end = till.reportEngine.run.reportTextEnd;
        if (text.size() > end) text.truncate(end);
        removeMark(till);
    }
    till.files.close(kReportTextSlot);
    till.reportEngine.run.reportTextWriting = false;
}

bool reportTextUnfinished(const core::Till& till) {
    const std::string path = markPath(till);
    return platform::fileExists(path) && !platform::notPlainFileAt(path);
}

void writeReportLine(core::Till& till, std::string_view line) {
    if (runTextOpen(till)) {
        std::string& pending = till.reportEngine.run.reportTextPending;
        const std::string_view shown = line.substr(0, std::min(line.size(), kReportLineWidth));
        pending += shown;
        pending.append(kReportLineWidth - shown.size(), ' ');
        pending += "\r\n";
        if (pending.size() >= kWriteBlock) flushReportText(till);
        return;
    }
    const std::string bytes = core::padRight(line, kReportLineWidth) + "\r\n";
    platform::File text = openText(till);
    // What a run cut short left is no text to add to: it starts again empty.
    if (reportTextUnfinished(till)) {
        text.truncate(0);
        removeMark(till);
    }
    text.writeAt(text.size(), bytes);
}

std::string* gatheredReportText(core::Till& till) {
    return runTextOpen(till) ? &till.reportEngine.run.reportTextPending : nullptr;
}

void endGatheredReportLine(core::Till& till, std::size_t start) {
    std::string& pending = till.reportEngine.run.reportTextPending;
    pending.resize(start + kReportLineWidth, ' ');
    pending += "\r\n";
    if (pending.size() >= kWriteBlock) flushReportText(till);
}

void flushReportText(core::Till& till) {
    auto& run = till.reportEngine.run;
    if (run.reportTextPending.empty() || !runTextOpen(till)) return;
    till.files.at(kReportTextSlot).writeAt(run.reportTextEnd, run.reportTextPending);
    run.reportTextEnd += static_cast<int64_t>(run.reportTextPending.size());
    run.reportTextPending.clear();
}

}  // namespace reports::engine
