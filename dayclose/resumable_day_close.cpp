#include "dayclose/resumable_day_close.h"

#include <algorithm>
#include <utility>

#include "core/amount_format.h"
#include "core/record_files.h"
#include "core/text_lines.h"
#include "core/till.h"
#include "core/till_marker.h"
#include "dayclose/reference_payment_export.h"
#include "dayclose/settlement_file.h"
#include "dayclose/settlement_list.h"
#include "platform/file.h"
#include "platform/text.h"
#include "ui/list_box.h"
#include "ui/message_box.h"

namespace dayclose {

namespace {

using platform::File;
using platform::FileError;
using namespace platform::literals;

constexpr int32_t kWarning = ui::kOkOnly + ui::kIconExclamation;

std::string planPath(const core::Till& till) {
    return till.dataFolder + dayClosePlanName(till);
}

void refuseUnreadablePlan(core::Till& till, const std::string& why) {
    const std::string path = planPath(till);
    till.boxes.show(why + "Keskeytyneen päivän lopetuksen tiedostoa "_w + path +
                        " ei voi lukea, joten päivän myyntiä ei päätetty. Tarkista päivän "
                        "vientitiedostot ja poista tiedosto "_w +
                        path + "; seuraava kassan sulkeminen tekee päivän lopetuksen alusta."_w,
                    kWarning, " VIRHETILANNE");
}

// Up to `count` bytes of the file from `offset`.
std::string readPart(const std::string& path, int64_t offset, int64_t count) {
    std::string bytes(static_cast<std::size_t>(count), '\0');
    bytes.resize(File::openSharedRead(path).readAt(offset, bytes));
    return bytes;
}

void cutBack(const std::string& path, int64_t length) {
    File::open(path, platform::Access::ReadWrite, platform::Share::DenyWrite).truncate(length);
}

}  // namespace

PendingDayClose findPendingDayClose(core::Till& till) {
    PendingDayClose pending;
    const std::string path = planPath(till);
    if (!platform::fileExists(path)) return pending;
    try {
        pending.plan = decodeDayClosePlan(File::openSharedRead(path).readAll());
    } catch (const FileError& error) {
        refuseUnreadablePlan(till, std::string(error.what()) + ".\r\n");
        pending.unreadable = true;
        return pending;
    }
    if (!pending.plan) {
        refuseUnreadablePlan(till, "");
        pending.unreadable = true;
        return pending;
    }
    const std::optional<int32_t> start = dayStartRecord(till);
    if (!start || *start != pending.plan->dayStart) {
        pending.plan.reset();
        core::deleteFileQuietly(till, path);
    }
    return pending;
}

DayClosePlan planDayClose(core::Till& till, const SettledDay& day) {
    DayClosePlan plan;
    plan.dayStart = day.start;
    plan.dayEnd = day.end;
    const ui::ListBox& list = settlementList(till);
    for (int row = 0; row < list.listCount(); ++row) plan.settlementLines.push_back(list.list(row));
    plan.references = composeReferencePayments(till);
    plan.settlement = composeSettlementFile(till);
    return plan;
}

bool recordDayClosePlan(core::Till& till, const DayClosePlan& plan) {
    try {
        storeDayClosePlan(till, plan);
    } catch (const FileError& error) {
        till.boxes.show(std::string(error.what()) +
                            ".\r\nPäivän myyntiä ei päätetty: kassatilitystä ei tulostettu eikä "
                            "tiedostoja kirjoitettu."_w,
                        kWarning, " VIRHETILANNE");
        return false;
    }
    return true;
}

void restoreSettlementAsRepeat(core::Till& till, const DayClosePlan& plan) {
    settlementList(till).clear();
    appendSettlementLine(till, core::centreReceiptLine("*** UUSINTA ***"));
    for (const std::string& line : plan.settlementLines) appendSettlementLine(till, line);
}

void ResumingAppender::append(const std::string& path, std::string_view bytes) {
    const auto begunAppend =
        std::find_if(plan_.appends.begin(), plan_.appends.end(),
                     [&path](const PlannedAppend& a) { return a.path == path; });
    if (begunAppend == plan_.appends.end()) {
        plan_.appends.push_back({path, platform::fileLength(path), std::string(bytes), false});
        try {
            // Recorded before the first byte, with the appends done so far.
            storeDayClosePlan(till_, plan_);
            core::appendTextFile(path, bytes);
        } catch (const FileError&) {
            // The file is as it was, and the failure is the caller's to tell: a run again does
            // not write what this one gave up.
            plan_.appends.pop_back();
            throw;
        }
        plan_.appends.back().done = true;
    } else if (!begunAppend->done) {
        finishBegun(*begunAppend);
        begunAppend->done = true;
    }
}

std::optional<std::string> ResumingAppender::begun(const std::string& path) const {
    for (const PlannedAppend& append : plan_.appends) {
        if (append.path == path) return append.bytes;
    }
    return std::nullopt;
}

// The file as the stopped run left it: the lines whole after the recorded length, a first part of
// them, or (a file absent then) nothing yet.
void ResumingAppender::finishBegun(const PlannedAppend& append) {
    const std::string& bytes = append.bytes;
    const int64_t start = std::max<int64_t>(append.lengthBefore, 0);
    const int64_t length = append.lengthBefore < 0 && !platform::fileExists(append.path)
                               ? 0
                               : platform::fileLength(append.path);
    if (length >= start) {
        const int64_t wanted =
            std::min<int64_t>(length - start, static_cast<int64_t>(bytes.size()));
        const std::string written = wanted > 0 ? readPart(append.path, start, wanted) : "";
        if (written == bytes) return;
        if (std::string_view(bytes).starts_with(written) &&
            length - start < static_cast<int64_t>(bytes.size())) {
            if (length > start) cutBack(append.path, start);
            core::appendTextFile(append.path, bytes);
            return;
        }
    }
    // Shorter than when the close began, or holding other lines where the day's began: what is
    // there is not the close's to cut.
    core::appendTextFile(append.path, bytes);
    notes_.push_back({"Tiedosto "_w + append.path +
                          " oli muuttunut keskeytyneen päivän lopetuksen jälkeen, joten sen "
                          "kohdasta "_w +
                          std::to_string(start) +
                          " alkaen ei korjattu mitään. Päivän rivit lisättiin tiedoston loppuun: "
                          "tarkista, ettei niitä ole tiedostossa kahdesti."_w,
                      kWarning, " HUOMAUTUS"});
}

void endDayClose(core::Till& till, const DayClosePlan& plan, bool repeat) {
    const std::string marker = till.dataFolder + core::markerName(till);
    std::string failure;
    if (repeat) {
        try {
            core::replaceTextFile(marker, std::to_string(plan.dayEnd) + "\r\n");
        } catch (const FileError& error) {
            failure = error.what();
        }
    } else {
        core::deleteTillMarker(till);
        if (platform::fileExists(marker)) {
            failure = "Tiedostoa "_w + marker + " ei voitu poistaa";
        }
    }
    if (!failure.empty()) {
        till.boxes.show(failure +
                            ".\r\nPäivän lopetus on tehty, mutta kassan päivän alkukohdan "
                            "merkintää ei voitu muuttaa. Seuraava kassan sulkeminen päättää "
                            "päivän ilman uusia vientejä."_w,
                        kWarning, " VIRHETILANNE");
        return;
    }
    core::deleteFileQuietly(till, planPath(till));
}

}  // namespace dayclose
