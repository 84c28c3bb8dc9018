/*
 * Tests a plan against the till's journal and returns the reason for setting it aside, or nullopt
 * when it holds. The plan's record range is checked first, then the day itself: a running day must
 * end in this till's log-out, and an ended one must be the day last closed in the journal. Last,
 * the printed settlement must contain the line that the till composes for the beginning of that
 * day.
 */
#include "dayclose/day_close_proof.h"

#include <algorithm>
#include <span>

#include "core/journal.h"
#include "core/journal_reader.h"
#include "core/log_record.h"
#include "core/log_record_shape.h"
#include "core/record_files.h"
#include "core/till.h"
#include "core/till_marker.h"
#include "dayclose/cash_settlement.h"
#include "platform/record_codec.h"
#include "platform/text.h"

namespace dayclose {

namespace {

using namespace platform::literals;

bool ownRecord(const core::Till& till, const core::LogRecord& record) {
    return record.storeId.view() == till.storeRecord.storeId.view() &&
           record.tillId.view() == till.storeRecord.tillId.view();
}

// Whether the last record of this till after `first` up to `last` is its log-out.
bool endsWithOwnLogOut(const core::Till& till, int32_t first, int32_t last) {
    // The day begins after its start count: with a start of 12 and an end of 57, records 13 to 57
    // are read.
    core::JournalReader reader(till.files.at(core::kJournalSlot), first + 1, last);
    std::span<const char> bytes;
    int32_t number = 0;
    std::optional<core::LogRecord> lastOwn;
    while (reader.nextStored(bytes, number)) {
        const auto record = platform::decodeRecord<core::LogRecord>(bytes);
        // Records of other stores and tills are passed over, so they may follow the log-out
        // without spoiling the proof. With no own record at all the answer is false.
        if (ownRecord(till, record)) lastOwn = record;
    }
    return lastOwn && core::isLogOutShape(*lastOwn);
}

}  // namespace

std::optional<std::string> unprovenDayClosePlan(core::Till& till, const DayClosePlan& plan,
                                                std::optional<int32_t> openDayStart) {
    // Must come before the range check, which would refuse the negative start.
    if (plan.dayStart == kCarriedOnly) return std::nullopt;
    const int32_t committed = core::committedLogRecordCount(till);
    if (plan.dayStart < 0 || plan.dayEnd <= plan.dayStart || plan.dayEnd > committed) {
        return "sen päivä "_w + std::to_string(plan.dayStart + 1) + "-" +
               std::to_string(plan.dayEnd) + " ei ole kassan tapahtumissa 1-"_w +
               std::to_string(committed);
    }
    // Without a marker no day counts as running, and the plan has to pass as one of an ended day.
    const bool running = openDayStart && *openDayStart == plan.dayStart;
    if (running && !endsWithOwnLogOut(till, plan.dayStart, plan.dayEnd)) {
        return "sen päivä ei pääty kassan uloskirjautumiseen, jolla päivän lopetus alkaa"_w;
    }
    if (!running) {
        const core::JournalDayStart latest =
            core::dayStartFromJournal(till, till.files.at(core::kJournalSlot));
        // The journal's latest day must start later than the plan's, and the day closed before it
        // must be exactly the plan's.
        if (latest.start <= plan.dayStart || latest.closedDayStart != plan.dayStart) {
            return "sen päivä ei ole kassan avoin päivä eikä viimeksi päätetty päivä"_w;
        }
    }
    const std::string begun = dayBegunLine(till, plan.dayStart);
    if (std::find(plan.settlementLines.begin(), plan.settlementLines.end(), begun) ==
        plan.settlementLines.end()) {
        return "sen kassatilitys ei ole kassan "_w + (running ? "avoimen"_w : "päätetyn"_w) +
               " päivän (siitä puuttuu rivi \"" + platform::trim(begun) + "\")";
    }
    return std::nullopt;
}

}  // namespace dayclose
