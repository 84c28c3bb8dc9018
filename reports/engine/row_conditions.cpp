/*
 * Decides whether a report row stays, by a search text and by bounds on its net value. The report
 * number picks the text to search, which is put together from the engine's current records and
 * handed to rowConditionsMet for a verdict. That function changes nothing; applyRowConditions
 * alone acts on the verdict, by clearing the print flag.
 */
#include "reports/engine/row_conditions.h"

#include <string>

#include "core/key_info_search_text.h"
#include "core/till.h"
#include "platform/text.h"
#include "reports/engine/number_ranges.h"
#include "reports/engine/report_engine_state.h"

namespace reports::engine {

namespace {

// The product register lists with every number of their family, the product-keyed statistics and
// the product-keyed aggregations.
constexpr NumberRange kProductRows[] = {{12, 14},   {15, 15},   {21, 24},   {30, 30},   {41, 41},
                                        {45, 45},   {46, 46},   {67, 68},   {70, 70},   {73, 73},
                                        {85, 86},   {88, 88},   {92, 93},   {100, 100}, {102, 103},
                                        {122, 123}, {125, 125}, {130, 130}, {139, 139}, {144, 144}};
constexpr NumberRange kPartyConditionRows[] = {{18, 18}, {31, 31}, {37, 38}, {54, 54},
                                               {56, 57}, {71, 72}, {83, 83}};
constexpr int kRowConditionBox = 9;
// Keeps a search text from matching across two fields: with code ABC and unit KPL, ABCKPL is not
// found.
const std::string kSeparator = "\xFE";  // þ

std::string haystack(core::Till& till, RowHaystack kind) {
    const auto& engine = till.reportEngine;
    if (kind == RowHaystack::product) {
        const auto& product = engine.journalProduct;
        // Only the notes are upper-cased, so a search text with small letters can match the other
        // fields but not the notes.
        return std::string(product.code.view()) + kSeparator + std::string(product.unit.view()) +
               kSeparator + std::string(product.name.view()) + kSeparator +
               platform::upperCase(product.notes.view());
    }
    if (kind == RowHaystack::party) {
        const auto& key = engine.journalKeyRecord;
        return core::composeKeyInfoSearchText(till, key.recordNumber) + kSeparator +
               std::string(key.key.view().substr(1));
    }
    return engine.run.lineText;
}

}  // namespace

RowHaystack rowHaystack(int16_t reportNumber) {
    if (inRanges(kProductRows, reportNumber)) return RowHaystack::product;
    if (inRanges(kPartyConditionRows, reportNumber)) return RowHaystack::party;
    return RowHaystack::lineText;
}

bool searchTextFound(const ReportRunState& run, std::string_view rowText) {
    // Trimming serves this test alone. A text that is not blank is searched as typed, so its
    // trailing blanks must match too.
    if (platform::trimRight(run.rowSearchText).empty()) return true;
    return rowText.find(run.rowSearchText) != std::string_view::npos;
}

void applyRowConditions(core::Till& till) {
    auto& engine = till.reportEngine;
    auto& run = engine.run;
    if (engine.limitBoxStates[kRowConditionBox] == 0) return;
    // A blank search text passes every row, so the fields need not be gathered for it.
    const std::string rowText = platform::trimRight(run.rowSearchText).empty()
                                    ? std::string()
                                    : haystack(till, rowHaystack(run.reportNumber));
    if (!rowConditionsMet(till, rowText, engine.currentAggregate.netValue)) run.rowPrintFlag = 0;
}

bool rowConditionsMet(const core::Till& till, std::string_view rowText, platform::Currency net) {
    const auto& run = till.reportEngine.run;
    bool pass = searchTextFound(run, rowText);
    // A bound that cannot be parsed counts as zero, while a blank one sets no limit. Both bounds
    // are inclusive: 10 passes a least and a most of 10.
    const auto bound = [](const std::string& text) {
        return platform::Currency::parse(text).value_or(platform::Currency{});
    };
    if (!platform::trim(run.rowMinimumText).empty() && net < bound(run.rowMinimumText)) {
        pass = false;
    }
    if (!platform::trim(run.rowMaximumText).empty() && net > bound(run.rowMaximumText)) {
        pass = false;
    }
    return pass;
}

}  // namespace reports::engine
