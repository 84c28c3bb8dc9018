/*
 * Decides whether the product in the engine's buffer belongs in the report. applyReportLimits runs
 * it through the limit boxes in use, and the first failed test ends the check. Exclusion is shown
 * in the product itself: its code is replaced by kExcludedMark, which later steps can look for.
 */
#include "reports/engine/product_limits.h"

#include <string>

#include "core/till.h"
#include "customers/key_info_group.h"
#include "platform/text.h"
#include "reports/engine/report_engine_state.h"
#include "reports/engine/report_limits.h"

namespace reports::engine {

namespace {

using namespace platform::literals;

// The values are positions in limitBoxStates, so they must stay in step with that array; this is
// also why the enum converts to an index without a cast.
enum LimitBox : std::size_t {
    suppliers = 2,
    productGroups = 3,
    productClasses = 4,
    productItems = 5,
    supplierGroups = 8,
    rowConditions = 9,
};

bool ticked(core::Till& till, const std::string& key) {
    return rlux(till, key) == "X";
}

// Products are ticked by their code, with 'T' in front, while the other limits are ticked by a
// letter and a key record number.
std::string productKey(const products::ProductRecord& product) {
    std::string key(1, 'T');
    key += product.code.trimmed();
    return key;
}

// A product without a supplier fails whenever the supplier limit is in use.
bool supplierPasses(core::Till& till, const products::ProductRecord& product) {
    return product.supplierKeyRecord > 0 && ticked(till, limitKey('H', product.supplierKeyRecord));
}

bool supplierGroupPasses(core::Till& till, const products::ProductRecord& product) {
    const int32_t group = product.supplierKeyRecord > 0
                              ? customers::getKeyInfoGroup(till, product.supplierKeyRecord)
                              : 0;
    // Group 0 stands for no supplier or no group, and such a product fails before any tick is
    // looked up.
    return group != 0 && ticked(till, limitKey('G', group));
}

bool rowConditionPasses(core::Till& till, const products::ProductRecord& product) {
    const std::string wanted = platform::trimRight(till.reportEngine.run.rowSearchText);
    // A search text of blanks alone sets no condition.
    if (wanted.empty()) return true;
    const std::string separator = "þ"_w;
    // The separator keeps a search text from matching across the end of one field and the start of
    // the next. Only the notes are put in upper case; the other fields and the search text are
    // compared as they stand.
    const std::string haystack = product.code.str() + separator + product.unit.str() + separator +
                                 product.name.str() + separator +
                                 platform::upperCase(product.notes.view());
    return haystack.find(wanted) != std::string::npos;
}

// Each test runs only while the product still passes and only for a limit box in use.
bool passesLimits(core::Till& till, const products::ProductRecord& product) {
    const auto& boxes = till.reportEngine.limitBoxStates;
    // A state of 0 or less means that the box sets no limit.
    const auto inUse = [&](LimitBox box) { return boxes[box] > 0; };
    if (inUse(suppliers) && !supplierPasses(till, product)) return false;
    if (inUse(productGroups) && !ticked(till, limitKey('R', product.groupKeyRecord))) return false;
    if (inUse(productClasses) && !ticked(till, limitKey('S', product.classKeyRecord))) return false;
    if (inUse(productItems) && !ticked(till, productKey(product))) return false;
    if (inUse(supplierGroups) && !supplierGroupPasses(till, product)) return false;
    if (inUse(rowConditions) && !rowConditionPasses(till, product)) return false;
    return true;
}

}  // namespace

void applyReportLimits(core::Till& till) {
    products::ProductRecord& product = till.reportEngine.journalProduct;
    // A product already marked is left alone, so calling this again changes nothing.
    if (product.code.view()[0] == kExcludedMark) return;
    // The mark replaces the whole code, so whoever still needs the code must take it before this
    // call.
    if (!passesLimits(till, product)) product.code = std::string(1, kExcludedMark);
}

}  // namespace reports::engine
