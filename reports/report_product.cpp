#include "reports/report_product.h"

#include "core/file_table.h"
#include "core/item_index.h"
#include "core/record_files.h"
#include "core/till.h"
#include "platform/record_codec.h"

namespace reports {

namespace {

bool findInIndex(core::Till& till, const platform::FixedString<13>& key) {
    for (int attempt = 1; attempt <= 2; ++attempt) {
        if (attempt == 2) core::refreshReadSet(till);
        if (core::searchIndex(till.files.at(core::kItemIndexSlot), key,
                              till.reports.selectionIndexEntry) > 0) {
            return true;
        }
    }
    return false;
}

}  // namespace

void loadProductForReport(core::Till& till, std::string_view code) {
    auto& product = till.reports.selectionProduct;
    const platform::FixedString<13> key(code);
    // Persons' keys and empty code fields name no product; no search would find one.
    const auto first = static_cast<unsigned char>(key.view()[0]);
    if (first > 1 && findInIndex(till, key)) {
        if (const auto record = core::readRecord<products::ProductRecord>(
                till.files.at(core::kItemSlot), till.reports.selectionIndexEntry.recordNumber)) {
            product = *record;
            return;
        }
    }
    product = platform::zeroFilledRecord<products::ProductRecord>();
}

}  // namespace reports
