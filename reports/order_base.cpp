/*
 * Gathers the rows of a mode's data files, drops those the ticked limit boxes reject, sorts the
 * rest and writes them to DALMO.tmp in one write. Rows from order books and from stored documents
 * arrive in the same SaleLineRecord layout, so one limit test, one sort and one writer serve all
 * modes. The limit boxes are copied into the till's limitFlags before the first file is read,
 * because the row test looks there and not at the window. The test also overwrites the till's
 * selectionLogRecord.
 */
#include "reports/order_base.h"

#include <string>
#include <vector>

#include "core/key_register.h"
#include "core/period_fields.h"
#include "core/record_files.h"
#include "core/text_lines.h"
#include "core/till.h"
#include "platform/file.h"
#include "platform/record_codec.h"
#include "platform/text.h"
#include "reports/order_base_files.h"
#include "reports/order_base_sort.h"
#include "reports/pass_progress.h"
#include "reports/record_limits.h"
#include "reports/report_window.h"
#include "reports/reports_state.h"
#include "ui/application.h"
#include "ui/message_box.h"

namespace reports {

namespace {

constexpr int16_t kOrderBaseHelp = 96;  // "Tuoterivien luku "
constexpr int16_t kLastLimitBox = 8;

// Both supplier modes leave the switch and share the order book pattern after it; they differ
// later, in the sort key.
const char* orderBasePattern(OrderBaseMode mode) {
    switch (mode) {
        case OrderBaseMode::customerOrders:
            return "*.0BT";
        case OrderBaseMode::customerOffers:
            return "*.0BX";
        case OrderBaseMode::supplierBySupplier:
        case OrderBaseMode::supplierByProduct:
            break;
    }
    return "*.0TT";
}

// The limit boxes as the order base tests them: cells 0-8 the boxes, 10 how many are ticked.
void takeOrderBaseLimitFlags(core::Till& till) {
    // Cleared before the window is looked up, so without a report window the count in cell 10
    // stays 0 and no row is limited.
    auto& flags = till.reports.limitFlags;
    flags = {};
    ReportWindow* window = till.app != nullptr ? till.app->existingForm<ReportWindow>() : nullptr;
    if (window == nullptr) return;
    for (int16_t box = 0; box <= kLastLimitBox; ++box) {
        flags[box] = static_cast<int16_t>(window->pvc[box].value());
        // With boxes 2 and 5 ticked, cells 2 and 5 hold 1 and cell 10 ends at 2.
        flags[10] = static_cast<int16_t>(flags[10] + flags[box]);
    }
}

// The row's seller, party and product tested against every ticked box.
bool passesOrderBaseLimits(core::Till& till, const sale::SaleLineRecord& row) {
    auto& record = till.reports.selectionLogRecord;
    // The starting verdict: with no box ticked nothing changes it and the row passes.
    record.recordType = "Y";
    const auto& flags = till.reports.limitFlags;
    if (flags[10] > 0) {
        // testReportLimit is handed just the till and a box number, so the row's seller, party and
        // product must be in this shared record before the loop.
        record.userCode = row.unit.view();
        record.keyRecordNumber = row.benefitKeyRecord;
        record.itemCode = row.itemCode;
        for (int16_t box = 0; box <= kLastLimitBox; ++box) {
            if (flags[box] == 1) record.recordType = std::string(1, testReportLimit(till, box));
        }
    }
    return record.recordType.view() == "Y";
}

// The number of the header key "A*", looked up only: a report never creates keys.
int32_t customerHeaderKey(core::Till& till) {
    // A position of 0 or less means the key was not found. On a hit the lookup has left the key in
    // keyProbe, so the number is read before another lookup can replace it.
    if (core::findKeyIndexPosition(till, "A*") <= 0) return 0;
    return till.keyProbe.recordNumber;
}

std::vector<sale::SaleLineRecord> orderBaseFileRows(core::Till& till, OrderBaseMode mode,
                                                    const std::string& path, const WeekRange& weeks,
                                                    int32_t headerKey) {
    if (mode == OrderBaseMode::supplierBySupplier || mode == OrderBaseMode::supplierByProduct) {
        try {
            return orderBookFileRows(path, weeks);
        } catch (const platform::FileError& error) {
            // An order book another program holds is named, and the base is built without it.
            till.boxes.show(error.what(), ui::kOkOnly + ui::kIconStop, " VIRHETILANNE");
            // The empty list lets the caller carry on with the next file and keep the rows already
            // gathered.
            return {};
        }
    }
    const auto lines = core::readTextLines(till, path);
    if (!lines) return {};
    const auto kind = mode == OrderBaseMode::customerOrders ? StoredDocumentKind::order
                                                            : StoredDocumentKind::offer;
    return storedDocumentFileRows(*lines, kind, headerKey);
}

void writeOrderBase(const std::string& path, const std::vector<sale::SaleLineRecord>& rows) {
    std::string bytes;
    bytes.reserve(rows.size() * sale::SaleLineRecord::kSize);
    for (const auto& row : rows) {
        const auto encoded = platform::encodeRecord(row);
        bytes.append(encoded.begin(), encoded.end());
    }
    auto file = platform::File::open(path, platform::Access::ReadWrite, platform::Share::DenyWrite,
                                     platform::Create::IfMissing);
    // The quiet delete at the start may have left an old file behind. Without the truncation, 3
    // new rows over an old base of 10 would leave 7 old records at the end.
    file.truncate(0);
    file.writeAt(0, bytes);
}

}  // namespace

void buildOrderBase(core::Till& till, int16_t mode) {
    const auto baseMode = static_cast<OrderBaseMode>(mode);
    const std::string workFile = till.workFolder + "DALMO.tmp";
    core::deleteFileQuietly(till, workFile);
    const std::vector<std::string> names =
        platform::listFolder(till.dataFolder, orderBasePattern(baseMode));
    // An unset date counts as day 0. The range narrows the order books alone; stored orders and
    // offers are read whatever their week.
    const WeekRange weeks =
        weekRangeOfPeriod(core::shownPeriodDay(till, core::PeriodField::ReportFrom).value_or(0),
                          core::shownPeriodDay(till, core::PeriodField::ReportTo).value_or(0));
    takeOrderBaseLimitFlags(till);
    const int32_t headerKey = customerHeaderKey(till);
    PassProgress progress(till, true, kOrderBaseHelp, static_cast<int64_t>(names.size()),
                          PassEvents::withheld);
    std::vector<sale::SaleLineRecord> kept;
    for (const std::string& name : names) {
        for (const auto& row :
             orderBaseFileRows(till, baseMode, till.dataFolder + name, weeks, headerKey)) {
            if (passesOrderBaseLimits(till, row)) kept.push_back(row);
        }
        progress.step();
    }
    sortOrderBase(kept, baseMode);
    writeOrderBase(workFile, kept);
}

}  // namespace reports
