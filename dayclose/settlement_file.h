#pragma once
// The settlement file for an outside accounting program: at the day close every account of the
// table with a balance, except the cash account, is appended as one 62-column line stamped with
// the shop, the till, the till's running settlement number, the date and the seller, to the file
// "TilitysTiedosto" of section "Tilit" names in the data folder ("" writes nothing). With the
// sales breakdown "Rerez" every line of the settlement file, earlier ones included, is then turned
// into a 400-column record of the day's transfer file <YYYYMMDD>.DAT and the settlement file is
// removed.
//
// The whole run holds the writer lock, so the day closes of several tills append whole runs. A
// file that cannot be written is left as it was before the run and named in a message once the
// lock is released; the running number ("TilitysNumero") is saved only after its lines are
// written, and lines that could not be transferred stay in the settlement file for the next day
// close.

#include <cstdint>
#include <string>

#include "dayclose/export_batch.h"

namespace core {
struct Till;
}

namespace dayclose {

struct SettlementBatch {
    // The day's lines for the settlement file; no path when "TilitysTiedosto" is empty, and then
    // nothing is touched.
    ExportBatch lines;
    // The running number the lines carry.
    int32_t number = 0;
    // With "Rerez": the day's transfer file and the number of its records (1 from a year's start).
    std::string transferPath;
    int32_t transferNumber = 0;

    bool operator==(const SettlementBatch&) const = default;
};

// The day's lines from the account table as it stands, without writing anything.
SettlementBatch composeSettlementFile(core::Till& till);
// Appends them by the appender (with "Rerez" the transfer too) and saves the running number.
// Once a cut-short run has begun the transfer, a run again only finishes that.
void appendSettlementFile(core::Till& till, const SettlementBatch& batch, ExportAppender& appender);

}  // namespace dayclose
