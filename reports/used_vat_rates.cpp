/*
 * Collects whole VAT percents into a set that the caller owns. Both functions only add to it, so
 * they can run in either order and a repeated rate stays one entry. Rates read as decimals, from
 * the settings or from product records, pass one shared range test, while the scan of account
 * names inserts its loop number directly.
 */
#include "reports/used_vat_rates.h"

#include <cmath>
#include <string>

#include "core/file_table.h"
#include "core/record_reader.h"
#include "core/till.h"
#include "platform/text.h"
#include "products/product_record.h"
#include "reports/reports_state.h"

namespace reports {

namespace {

// The range is tested before the rounding, so -0.4 is refused rather than becoming 0, while an
// accepted 13.5 goes in as 14.
void noteRate(double rate, std::set<int16_t>& rates) {
    if (rate >= 0 && rate < static_cast<double>(kZeroVatReturnsCell)) {
        rates.insert(static_cast<int16_t>(std::lround(rate)));
    }
}

}  // namespace

void noteSettingsVatRates(const core::Till& till, std::set<int16_t>& rates) {
    noteRate(platform::leadingDecimal(till.defaultVatRateText), rates);
    // The export sale's rate replaces a line's only when it is set above 0.
    const double exportRate = platform::leadingDecimal(
        platform::withoutBlanks(till.registry.get("Asiakas", "Ulosmyyntialv", "0")));
    if (exportRate > 0) noteRate(exportRate, rates);
    for (int rate = 1; rate < static_cast<int>(kZeroVatReturnsCell); ++rate) {
        const std::string account = "Alv" + std::to_string(rate) + "%";
        if (!till.registry.get("Tilit", account, "").empty())
            rates.insert(static_cast<int16_t>(rate));
    }
}

void noteRegisterVatRates(const platform::File& items, std::set<int16_t>& rates) {
    core::RecordReader<products::ProductRecord> reader(
        items, 1, core::recordCount(items, products::ProductRecord::kSize));
    products::ProductRecord product;
    int32_t number = 0;
    while (reader.next(product, number)) {
        // Persons' codes begin with code 1, empty records with code 0.
        if (static_cast<unsigned char>(product.code.view()[0]) <= 1) continue;
        noteRate(product.vatPercent, rates);
    }
}

}  // namespace reports
