/*
 * Hands out automatic product codes and pages through the listed products, both by way of the item
 * index. Handing out raises the counter until its formatted text is missing from the index, then
 * stores it. Paging takes a start position from the index, walks entry by entry and reads the item
 * record behind each candidate.
 */
#include "products/product_codes.h"

#include "core/amount_format.h"
#include "core/index_entry.h"
#include "core/item_index.h"
#include "core/number_series.h"
#include "core/record_files.h"
#include "core/till.h"
#include "core/write_mode_scope.h"
#include "platform/text.h"
#include "products/product_record.h"
#include "users/person_record.h"

namespace products {

namespace {

using CodeKey = platform::FixedString<13>;

// Where paging starts for an empty code: before the first product, behind the persons.
const char* const kFirstProductKey = "!";

bool isIndexed(const platform::File& index, const CodeKey& key) {
    core::IndexEntryRecord probe;
    return core::searchIndex(index, key, probe) > 0;
}

}  // namespace

std::string nextFreeProductCode(core::Till& till) {
    core::WriteModeScope bracket(till);
    const std::string pattern = till.registry.get("Asiakas", "TuFormat", "0");
    const platform::File& index = till.files.at(core::kItemIndexSlot);
    // Read inside the bracket that also stores it. With the counter at 1000 and both 1001 and 1002
    // indexed, the loop ends at 1003.
    platform::Currency counter = core::loadControlRecord(till).lastProductNumber;
    std::string code;
    do {
        counter += platform::Currency::fromUnits(1);
        code = core::formatWithPattern(counter, pattern);
    } while (isIndexed(index, CodeKey(code)));
    core::setLastProductNumber(till, counter);
    bracket.commit();
    return platform::trim(code);
}

std::string nextFreeProductCodeFrom(core::Till& till, std::string_view typed) {
    core::WriteModeScope bracket(till);
    // Text that is no number counts as 0, so the search begins at 1; a typed 500 makes 501 the
    // first candidate.
    core::setLastProductNumber(
        till, platform::Currency::parse(platform::trim(typed)).value_or(platform::Currency{}));
    std::string code = nextFreeProductCode(till);
    bracket.commit();
    return code;
}

std::string stepToListedProduct(core::Till& till, std::string_view code, bool up) {
    const CodeKey key(platform::trim(code).empty() ? std::string_view(kFirstProductKey) : code);
    const platform::File& index = till.files.at(core::kItemIndexSlot);
    const platform::File& items = till.files.at(core::kItemSlot);
    const int32_t count = core::indexEntryCount(index);
    const int32_t after = core::indexPositionAfter(index, key);
    const int32_t step = up ? -1 : 1;
    // Going up starts one before the position after the key. For an indexed key that is its own
    // entry, which the key comparison below passes over.
    for (int32_t position = up ? after - 1 : after; position >= 1 && position <= count;
         position += step) {
        const auto entry = core::readRecord<core::IndexEntryRecord>(index, position);
        if (!entry) break;
        // A person's record is no product: going up the products have ended.
        if (users::isPersonKey(entry->key.view())) {
            if (up) break;
            continue;
        }
        if (entry->key == key) continue;
        // An entry without a readable item record is passed over, while an unreadable index entry
        // ends the walk.
        const auto product = core::readRecord<ProductRecord>(items, entry->recordNumber);
        if (product && product->isListed()) return entry->key.trimmed();
    }
    return "";
}

}  // namespace products
