#pragma once
// What a day close keeps beside the day marker while it writes its files, so that a close cut
// short anywhere can be run again to the same end: the file DALMO.<till>L of the data folder ("L"
// for lopetus), beside the till's lock file DALMO.<till>H and day marker DALMO.<till>@.
//
// It holds everything the close composed before writing anything (the printed settlement and
// every export's lines, with the running number they carry) and, for each export file, its length
// before the close began appending to it and whether that append was done when the plan was last
// written. It belongs to the day
// whose marker holds `dayStart`, and once that day is ended it stays only while it carries appends
// that could not be written; it is replaced whole (written under another name and renamed over
// the old one) at every step, and removed when the close is complete.
//
// The file is a text header and a sequence of fields, each its name, a blank, the length of its
// value in bytes and CR LF, then the value and CR LF; the last field holds a checksum of all before
// it, so that a file cut short, grown or changed by hand is not taken for a plan.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dayclose/export_batch.h"
#include "dayclose/settlement_file.h"

namespace core {
struct Till;
}

namespace dayclose {

// An append kept for a later close, not yet begun.
inline constexpr int64_t kNotBegun = -2;

struct PlannedAppend {
    std::string path;
    // The file's length when the close began appending to it; -1 when it did not exist,
    // kNotBegun for an append kept for later and not begun since.
    int64_t lengthBefore = -1;
    std::string bytes;
    bool done = false;

    bool operator==(const PlannedAppend&) const = default;
};

// The dayStart of a plan that only carries appends of closes already ended.
inline constexpr int32_t kCarriedOnly = -1;

struct DayClosePlan {
    // The day closed: the journal records after the day marker's count `dayStart` up to `dayEnd`;
    // kCarriedOnly when the plan holds nothing but `carried`.
    int32_t dayStart = 0;
    int32_t dayEnd = 0;
    // The cash settlement as it was printed.
    std::vector<std::string> settlementLines;
    ExportBatch references;
    SettlementBatch settlement;
    ExportBatch salesExport;
    // The bookkeeping entry file, which each close writes anew; no path when the detail level
    // writes none.
    ExportBatch bookkeepingEntries;
    // The appends begun, in order; an append whose file could not be written is among them, done,
    // once its bytes are kept in `carried`.
    std::vector<PlannedAppend> appends;
    // Appends of earlier closes whose files could not be written then, kept to be written first
    // by the next close, before its own; each stays until its bytes are on the disk.
    std::vector<PlannedAppend> carried;

    bool operator==(const DayClosePlan&) const = default;
};

// "DALMO." + the till id + "L".
std::string dayClosePlanName(const core::Till& till);

std::string encodeDayClosePlan(const DayClosePlan& plan);
// nullopt for anything but a whole plan as encodeDayClosePlan writes it.
std::optional<DayClosePlan> decodeDayClosePlan(std::string_view bytes);

// Whether every file the plan writes to is one this till may write: a file of the data folder (as
// platform::confinedPath allows; never of the till's work folder), or one of `ownExports`, the
// export files this till's own settings name. The plan lies in the shared folder, where anyone
// could have left it.
bool planPathsAllowed(const core::Till& till, const DayClosePlan& plan,
                      const std::vector<std::string>& ownExports);

// Replaces the till's plan file with this plan. Throws platform::FileError.
void storeDayClosePlan(const core::Till& till, const DayClosePlan& plan);

}  // namespace dayclose
