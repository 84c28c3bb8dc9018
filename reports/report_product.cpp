/*
 * Finds a product through the item index, reads the record the entry points to, and leaves either
 * that record or zero bytes in the shared selectionProduct, so no product of an earlier lookup
 * stays behind.
 */
#include "reports/report_product.h"

#include "core/file_table.h"
#include "core/item_index.h"
#include "core/record_files.h"
#include "core/till.h"
#include "platform/record_codec.h"
#include "reports/reports_state.h"

namespace reports {

void loadProductForReport(core::Till& till, std::string_view code) {
    auto& product = till.reports.selectionProduct;
    const platform::FixedString<13> key(code);
    // Persons' keys and empty code fields name no product; no search would find one.
    const auto first = static_cast<unsigned char>(key.view()[0]);
    if (first > 1 &&
        core::searchItemIndex(till, key.view(), till.reports.selectionIndexEntry) > 0) {
        // An index entry whose record cannot be had falls through to the zero fill.
        if (const auto record = core::readRecord<products::ProductRecord>(
                till.files.at(core::kItemSlot), till.reports.selectionIndexEntry.recordNumber)) {
            product = *record;
            return;
        }
    }
    product = platform::zeroFilledRecord<products::ProductRecord>();
}

}  // namespace reports
