/*
 * Prints two lines and a blank one for each inventory count that passes the filters, and sums the
 * value differences for the closing line. For each selected entry the product is fetched first,
 * then report 126 replaces the recorded prices, then the row filter and the supplier limits decide
 * whether it is printed. The current line, product and key are buffers in the till's report
 * engine, shared with the helpers called here.
 */
#include "reports/engine/inventory_journal.h"

#include <string>

#include "core/amount_format.h"
#include "core/date_format.h"
#include "core/file_table.h"
#include "core/record_files.h"
#include "core/till.h"
#include "reports/engine/journal_pass.h"
#include "reports/engine/journal_products.h"
#include "reports/engine/kept_apart.h"
#include "reports/engine/party_limits.h"
#include "reports/engine/product_history.h"
#include "reports/engine/report_engine_state.h"
#include "reports/engine/report_text.h"

namespace reports::engine {

namespace {

using platform::Currency;

constexpr int kInventoryWordsColumn = 68;

// Whether the row filter of "RapoInve" keeps a count, compared exactly as set.
bool countKept(const std::string& setting, const core::LogRecord& line) {
    if (setting == "H") return line.amount3 == line.amount4;
    if (setting == "M") return line.amount3 != line.amount4;
    // Any other setting, the empty default included, keeps both sorts of count.
    return true;
}

// The supplier limits on the product's own supplier, read into the key buffer first. A number
// the key register lacks is a supplier nobody can have chosen.
bool supplierPasses(core::Till& till, int32_t supplierKeyRecord) {
    // With no supplier limit ticked the key register is not read, and the key buffer keeps what it
    // held.
    if (!supplierLimitsTicked(till)) return true;
    core::KeyRecord& key = till.reportEngine.journalKeyRecord;
    const auto read =
        core::readRecord<core::KeyRecord>(till.files.at(core::kKeySlot), supplierKeyRecord);
    key = read.value_or(core::KeyRecord{});
    key.recordNumber = supplierKeyRecord;
    applySupplierLimits(till);
    return key.passiveFlag.view() == "X";
}

std::string inventoryProductLine(const products::ProductRecord& product,
                                 const core::LogRecord& line) {
    return product.code.str() + " " + product.name.str() + shortestKeptApart(line.amount4, 14) +
           amountKeptApart(line.amount5, 15) +
           amountKeptApart(platform::times(line.amount4, line.amount5), 14);
}

std::string inventoryEventLine(const core::LogRecord& line) {
    return std::string(14, ' ') + upperKind(line) + line.voucherNumber.str() + " " +
           line.userCode.str() + " " + core::formatDateShort(line.eventTime) + " " +
           hoursMinutes(line.eventTime) + shortestKeptApart(line.amount3, 13) +
           amountKeptApart(line.amount2, 15) +
           amountKeptApart(platform::times(line.amount2, line.amount3), 14) +
           amountKeptApart(line.amount1, 16);
}

}  // namespace

void runInventoryJournal(core::Till& till) {
    auto& engine = till.reportEngine;
    const bool atSalesPrice = engine.run.reportNumber == 126;
    const std::string setting = till.registry.get("Asiakas", "RapoInve", "");
    JournalProducts products(till);
    Currency total;
    const bool finished = forEachSelectedLine(till, [&] {
        core::LogRecord& line = engine.journalLogRecord;
        products::ProductRecord& product = engine.journalProduct;
        if (!products.current(line.itemCode, product)) useMissingProduct(till, line.itemCode.str());
        if (atSalesPrice) {
            line.amount5 = product.salesPrice;
            line.amount2 = product.salesPrice;
            // The count is amount3 and the stock before it amount4: a count of 8 against a stock
            // of 10 at 2.50 gives (8 - 10) * 2.50 = -5.00. The new values go only into the buffer,
            // before the lines and the total are made from it.
            line.amount1 = platform::times(line.amount3 - line.amount4, product.salesPrice);
        }
        const bool kept =
            countKept(setting, line) && supplierPasses(till, product.supplierKeyRecord);
        // Set after both tests, because supplierPasses() overwrites the whole key buffer. When
        // countKept() has already refused the line that call is skipped, and the flag left from an
        // earlier entry would otherwise remain.
        engine.journalKeyRecord.passiveFlag = kept ? "X" : " ";
        if (!kept) return;
        writeReportLine(till, inventoryProductLine(product, line));
        writeReportLine(till, inventoryEventLine(line));
        total += line.amount1;
        writeReportLine(till, engine.run.blankLine);
    });
    if (!finished) return;
    // The number of events is that of the whole selection, including counts the filters left out;
    // the total covers only the printed ones.
    writeEventClosing(till, "INVENTOINTITAPAHTUMIA ", selectedEntryCount(till), "INVENTOINTIEROT",
                      kInventoryWordsColumn, total);
}

}  // namespace reports::engine
