#include "products/spare_part_import.h"

#include <array>
#include <cmath>
#include <string>

#include "core/file_table.h"
#include "core/item_index.h"
#include "core/journal.h"
#include "core/key_register.h"
#include "core/number_series.h"
#include "core/record_files.h"
#include "core/till.h"
#include "core/write_mode_scope.h"
#include "platform/file.h"
#include "platform/text.h"
#include "products/price_list_record.h"
#include "products/product_keys.h"
#include "products/product_record.h"
#include "products/product_versions.h"

namespace products {

using namespace platform::literals;

namespace {

constexpr int16_t kSparePartVat = 22;
// The list price with VAT 22 % on it: x 122 / 100.
constexpr int64_t kSparePartGross = 122;
constexpr int64_t kSparePartNet = 100;
// Beyond this a computed price would not fit an amount.
constexpr double kLargestSparePartPrice = 9.0e13;

std::optional<PriceListRecord> readPriceListRecord(const std::string& folder,
                                                   int32_t recordNumber) {
    try {
        const platform::File list = platform::File::openSharedRead(folder + "pricelst.dat");
        return core::readRecord<PriceListRecord>(list, recordNumber);
    } catch (const platform::FileError&) {
        return std::nullopt;
    }
}

// List price x (1 + addition / 100) to four decimals, then with the VAT to four decimals; nothing
// for a list price that is no number or too large for an amount. The stored Single becomes an
// amount once, at four decimals; the rest is amount arithmetic.
std::optional<Currency> sparePartPrice(float listPrice, Currency additionPercent) {
    if (!std::isfinite(listPrice) || std::fabs(listPrice) > kLargestSparePartPrice) {
        return std::nullopt;
    }
    const Currency rate = platform::scaled(Currency::fromUnits(100) + additionPercent, 1, 100);
    const std::optional<Currency> withAddition =
        platform::checkedTimes(Currency::fromDoubleHalfEven(listPrice), rate);
    if (!withAddition) return std::nullopt;
    return platform::scaled(*withAddition, kSparePartGross, kSparePartNet);
}

ProductRecord composeSparePart(core::Till& till, const std::string& code,
                               const PriceListRecord& entry, Currency price) {
    const double time = till.transactionTime;
    ProductRecord part;
    part.code = code;
    part.name = entry.name.view();
    part.unit = "KPL";
    part.groupKeyRecord = core::findOrCreateKeyRecord(till, "RZOVI VARAOSAT");
    part.classKeyRecord = core::findOrCreateKeyRecord(
        till, "SVARAOSALUOKKA " + std::string(entry.classLetter.view()));
    part.alertLimit = 0;
    part.salesPrice = price;
    part.vatPercent = kSparePartVat;
    part.stockMode = std::string(1, static_cast<char>(StockMode::NotCounted));
    part.supplierKeyRecord = core::findOrCreateKeyRecord(till, "HZOVI");
    part.inventoryDate = time;
    part.validFrom = time;
    part.lastTouchedAt = time;
    part.storeId = till.storeRecord.storeId;
    part.recordedBy = till.signIn.sellerCode;
    part.previousVersion = 0;
    part.inventoryIntervalDays = 0;
    return part;
}

// A new part: its "P" event, the longest code length, the record appended and its index entry.
ProductRecord appendSparePart(core::Till& till, ProductRecord part) {
    const std::string code = part.code.trimmed();
    part.lastLogRecord = core::appendItemEvent(till, core::LogRecordType::ItemCreated, code, 0,
                                               till.transactionTime);
    const auto codeLength = static_cast<int16_t>(code.size());
    if (codeLength > core::loadControlRecord(till).longestCodeLength) {
        core::setLongestCodeLength(till, codeLength);
    }
    platform::File& items = till.files.at(core::kItemSlot);
    const int32_t recordNumber = nextProductRecordNumber(items);
    core::writeRecord(items, recordNumber, part);
    core::insertItemIndexEntry(till, code, recordNumber);
    return part;
}

// A stored part that the list describes otherwise: a new version, the old group or class made
// passive when nothing else uses it. The part still counts once for its old keys, hence the
// threshold of two in passivateUnusedProductKey.
ProductRecord updateSparePart(core::Till& till, int32_t recordNumber, const ProductRecord& stored,
                              const ProductRecord& part) {
    if (!isEssentialChange(stored, part)) return stored;
    if (stored.groupKeyRecord != part.groupKeyRecord) {
        passivateUnusedProductKey(till, stored.groupKeyRecord);
    }
    if (stored.classKeyRecord != part.classKeyRecord) {
        passivateUnusedProductKey(till, stored.classKeyRecord);
    }
    return writeProductVersion(till, recordNumber, part);
}

}  // namespace

std::optional<std::string> importSparePartFromPriceList(core::Till& till, int32_t partNumber,
                                                        int32_t recordNumber,
                                                        const std::string& folder) {
    const std::optional<PriceListRecord> entry = readPriceListRecord(folder, recordNumber);
    if (!entry) return std::nullopt;
    const std::optional<Currency> price = sparePartPrice(
        entry->listPrice, Currency::fromDoubleHalfEven(
                              platform::leadingDecimal(till.registry.get("Zovi", "Hintalisä"_w))));
    if (!price) return std::nullopt;

    const std::string code = "O-" + std::to_string(partNumber);
    core::WriteModeScope bracket(till);
    const ProductRecord part = composeSparePart(till, code, *entry, *price);
    const int32_t storedAt = core::holdFoundItem(till, core::findItemByCode(till, code));
    const ProductRecord stored = till.currentProduct;
    till.currentProduct =
        storedAt > 0 ? updateSparePart(till, storedAt, stored, part) : appendSparePart(till, part);
    bracket.commit();
    return code;
}

}  // namespace products
