/*
 * Decides by report number what a statistics row is totalled under, and works out that key for a
 * journal line. rowKeySource turns the number into a source, and statisticsRowKey follows it to
 * the line's own fields, to the line's product or to a party's key record, returning false for a
 * line that belongs in no row. Product lookups go through LineProducts, which reads the item
 * register once and answers from memory after that. The report numbers live in the tables at the
 * top, which the other functions consult.
 */
#include "reports/engine/statistics_keys.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <span>
#include <vector>

#include "core/file_table.h"
#include "core/key_record.h"
#include "core/record_files.h"
#include "core/record_reader.h"
#include "core/till.h"
#include "customers/key_info_group.h"
#include "platform/text.h"
#include "reports/engine/aggregation.h"
#include "reports/engine/number_ranges.h"
#include "reports/engine/product_history.h"
#include "reports/engine/report_engine_state.h"

namespace reports::engine {

namespace {

constexpr NumberRange kProducts[] = {{15, 15}, {41, 41}, {130, 130}, {139, 139}, {144, 144}};
constexpr NumberRange kSellers[] = {{17, 17}, {36, 36}, {132, 132}};
constexpr NumberRange kLineParties[] = {{18, 18}, {37, 37}, {54, 54},
                                        {56, 56}, {71, 71}, {133, 133}};
constexpr NumberRange kGroups[] = {{19, 19}, {39, 39}, {137, 137}, {145, 145}};
constexpr NumberRange kClasses[] = {{20, 20}, {40, 40}, {138, 138}};
constexpr NumberRange kSuppliers[] = {{31, 31}, {38, 38}, {57, 57}, {72, 72}, {135, 135}};
constexpr NumberRange kCustomerGroups[] = {{61, 61}, {63, 63}, {134, 134}};
constexpr NumberRange kSupplierGroups[] = {{62, 62}, {64, 64}, {136, 136}};

// Tells what the finished row's key stands for, not where it came from: report 18 takes the party
// from the line and 31 from the product, yet both are here. Reports 37 and 56 are keyed by the
// line's party too but are not listed, so their row kind is the general key.
constexpr NumberRange kPartyKeyedRows[] = {{18, 18}, {31, 31},   {54, 54},   {57, 57},  {71, 72},
                                           {83, 83}, {121, 121}, {133, 133}, {135, 135}};

constexpr int kVatKeyDigits = 2;

std::optional<core::KeyRecord> keyRecordOf(core::Till& till, int32_t keyRecordNumber) {
    return core::readRecord<core::KeyRecord>(till.files.at(core::kKeySlot), keyRecordNumber);
}

platform::FixedString<13> numberKey(int32_t number) {
    platform::FixedString<13> key;
    writeAggregateNumberKey(number, key);
    return key;
}

// The digits of `number` (0 or more, of at most `width` digits) right-aligned and zero-filled in
// `width` characters from `at`. A group's number is mostly short: only its own digits are divided
// out.
void layDigits(int64_t number, char* at, std::size_t width) {
    // The zeros are laid first, so the number 0 needs no step of its own and 42 in 11 places
    // becomes 00000000042.
    std::fill(at, at + width, '0');
    for (std::size_t place = width; number > 0 && place > 0; number /= 10) {
        at[--place] = static_cast<char>('0' + number % 10);
    }
}

// Together with the two rate digits this fills the 13 characters of a key exactly. The largest
// 32-bit number has ten digits, so a group that is not negative always fits.
constexpr int kGroupKeyDigits = 11;

void writeGroupAndVat(int32_t group, int16_t vatPercent, platform::FixedString<13>& key) {
    // Every line of the run is keyed here: a group and rate that fit their digits are laid down
    // directly; anything else (a damaged field) keeps the printed form it always had.
    if (group >= 0 && vatPercent >= 0 && vatPercent < 100) {
        layDigits(group, key.data(), kGroupKeyDigits);
        layDigits(vatPercent, key.data() + kGroupKeyDigits, kVatKeyDigits);
        return;
    }
    // Large enough for extreme values: 11 characters for the group, six for the rate and the
    // closing zero.
    char digits[32];
    std::snprintf(digits, sizeof digits, "%0*d%0*d", kGroupKeyDigits, group, kVatKeyDigits,
                  vatPercent);
    key = digits;
}

}  // namespace

// The snapshot itself lives in the engine state, but the flag belongs to this object, so a new
// LineProducts loads it again on its first use. The flag is set after the load: if that throws,
// the next call tries again.
const ProductSnapshot& LineProducts::snapshot(core::Till& till) {
    ProductSnapshot& snapshot = till.reportEngine.productSnapshot;
    if (!snapshotRead_) snapshot.load(till);
    snapshotRead_ = true;
    return snapshot;
}

// Answers from the register read on the first call and falls back to a single lookup for a code it
// did not hold. The fallback's answer is stored as well, whether or not a product was found, so a
// code repeated on many lines is looked up once.
LineProducts::ProductKeys LineProducts::of(core::Till& till,
                                           const platform::FixedString<13>& code) {
    readRegisterOnce(till);
    if (const ProductKeys* known = known_.find(code)) return *known;
    // A product created since the register was read, or none: told as the product history tells
    // it, of the code alone, as this family reads no history.
    auto& engine = till.reportEngine;
    // The lookup works on the engine's current journal line, so that line is saved, given the
    // wanted code and put back afterwards. journalProduct is not restored: it keeps what the
    // lookup loaded.
    const core::LogRecord line = engine.journalLogRecord;
    engine.journalLogRecord.itemCode = code;
    loadProductForLogRecord(till);
    engine.journalLogRecord = line;
    const products::ProductRecord& product = engine.journalProduct;
    return *known_
                .emplace(code, ProductKeys{product.groupKeyRecord, product.classKeyRecord,
                                           product.supplierKeyRecord})
                .first;
}

void LineProducts::readRegisterOnce(core::Till& till) {
    if (registerRead_) return;
    // Set before reading, so the register is read at most once per object.
    registerRead_ = true;
    readRegisterKeys(till.files.at(core::kItemSlot), till.files.at(core::kItemIndexSlot));
}

// Works in two passes: the three key fields of each item record are gathered by position, then the
// index ties each code to its record. This replaces a search in the index and a read of the item
// file for each code met.
void LineProducts::readRegisterKeys(const platform::File& items, const platform::File& index) {
    using products::ProductRecord;
    std::vector<ProductKeys> ofRecord;
    core::RecordReader<ProductRecord> products(items, 1,
                                               core::recordCount(items, ProductRecord::kSize));
    std::span<const char> bytes;
    int32_t number = 0;
    while (products.nextStored(bytes, number)) {
        // Record n must end up at position n - 1, where the second pass looks for it, so no record
        // may be skipped here.
        ofRecord.push_back({platform::decodeField<&ProductRecord::groupKeyRecord>(bytes),
                            platform::decodeField<&ProductRecord::classKeyRecord>(bytes),
                            platform::decodeField<&ProductRecord::supplierKeyRecord>(bytes)});
    }
    const int32_t entryCount = core::recordCount(index, core::IndexEntryRecord::kSize);
    known_.reserve(static_cast<std::size_t>(entryCount));
    core::RecordReader<core::IndexEntryRecord> entries(index, 1, entryCount);
    core::IndexEntryRecord entry;
    while (entries.next(entry, number)) {
        // An entry pointing past the item file names no product: its code is told as a missing
        // one is.
        if (entry.recordNumber >= 1 &&
            static_cast<std::size_t>(entry.recordNumber) <= ofRecord.size()) {
            known_.emplace(entry.key, ofRecord[static_cast<std::size_t>(entry.recordNumber - 1)]);
        }
    }
}

// Overwrites amount5 with 1 or 0. With firstPeriodSelections 500, index 499 gets 0 and index 500
// gets 1; the index counts from 0 over the whole selection, not within a batch.
void markComparisonYear(core::LogRecord& line, int32_t index, int32_t firstPeriodSelections) {
    line.amount5 = platform::Currency::fromUnits(index >= firstPeriodSelections ? 1 : 0);
}

// A number in none of these tables counts as a plain key, so a new report whose rows are products,
// sellers or parties must be added to its table.
StatisticsRowKind statisticsRowKind(int16_t reportNumber) {
    if (inRanges(kProducts, reportNumber)) return StatisticsRowKind::product;
    if (inRanges(kSellers, reportNumber)) return StatisticsRowKind::seller;
    if (inRanges(kPartyKeyedRows, reportNumber)) return StatisticsRowKind::party;
    return StatisticsRowKind::key;
}

// Report 96 needs the product for its group but the line for its rate, so it reads the product
// without its key following from the product alone.
bool rowKeyReadsProduct(int16_t reportNumber) {
    return reportNumber == 96 || keyFollowsFromProduct(reportNumber);
}

// For these reports two lines with the same item code have the same key, whatever else they hold.
bool keyFollowsFromProduct(int16_t reportNumber) {
    return inRanges(kGroups, reportNumber) || inRanges(kClasses, reportNumber) ||
           inRanges(kSuppliers, reportNumber) || inRanges(kSupplierGroups, reportNumber);
}

// Call it just for numbers that keyFollowsFromProduct accepts: the last return takes any other
// number for a supplier group report.
platform::FixedString<13> productRowKey(core::Till& till, int16_t reportNumber,
                                        const LineProducts::ProductKeys& product) {
    if (inRanges(kGroups, reportNumber)) return numberKey(product.groupKeyRecord);
    if (inRanges(kClasses, reportNumber)) return numberKey(product.classKeyRecord);
    if (inRanges(kSuppliers, reportNumber)) return numberKey(product.supplierKeyRecord);
    return numberKey(customers::getKeyInfoGroup(till, product.supplierKeyRecord));
}

// The answer depends on the number alone, so a caller with many lines can ask once and pass the
// source to the longer statisticsRowKey, sparing the table searches per line.
RowKeySource rowKeySource(int16_t reportNumber) {
    if (inRanges(kProducts, reportNumber)) return RowKeySource::itemCode;
    if (inRanges(kSellers, reportNumber)) return RowKeySource::seller;
    if (inRanges(kLineParties, reportNumber)) return RowKeySource::lineParty;
    if (keyFollowsFromProduct(reportNumber)) return RowKeySource::productKeys;
    if (inRanges(kCustomerGroups, reportNumber)) return RowKeySource::customerGroup;
    switch (reportNumber) {
        case 96:
            return RowKeySource::groupAndVat;
        case 83:
            return RowKeySource::customerBonus;
        case 121:
            return RowKeySource::supplierGroupPurchases;
        default:
            return RowKeySource::none;
    }
}

bool statisticsRowKey(core::Till& till, int16_t reportNumber, core::LogRecord& line,
                      LineProducts& lineProducts, platform::FixedString<13>& key) {
    return statisticsRowKey(till, rowKeySource(reportNumber), reportNumber, line, lineProducts,
                            key);
}

// When it returns false the line is to be left out and key keeps its earlier value, so the result
// must be checked before the key is used.
bool statisticsRowKey(core::Till& till, RowKeySource source, int16_t reportNumber,
                      core::LogRecord& line, LineProducts& lineProducts,
                      platform::FixedString<13>& key) {
    switch (source) {
        case RowKeySource::itemCode:
            key = line.itemCode;
            return true;
        case RowKeySource::seller:
            // Ten bytes of value 1 fill the front of the 13-character key and leave three places
            // for the seller's code.
            key = std::string(10, '\x01') + line.userCode.str();
            return true;
        case RowKeySource::lineParty:
            writeAggregateNumberKey(line.keyRecordNumber, key);
            return true;
        case RowKeySource::productKeys:
            key = productRowKey(till, reportNumber, lineProducts.of(till, line.itemCode));
            return true;
        case RowKeySource::customerGroup:
            writeAggregateNumberKey(customers::getKeyInfoGroup(till, line.keyRecordNumber), key);
            return true;
        case RowKeySource::groupAndVat:
            writeGroupAndVat(lineProducts.of(till, line.itemCode).groupKeyRecord, line.attribute,
                             key);
            return true;
        case RowKeySource::customerBonus: {
            const auto customer = keyRecordOf(till, line.keyRecordNumber);
            // Lines whose customer record cannot be read, or whose code is a lone "*", earn no
            // bonus row.
            if (!customer || platform::trimRight(customer->key.view().substr(1)) == "*")
                return false;
            // This changes the caller's line: whoever reads the attribute after keying sees 0. A
            // rejected line keeps its attribute.
            line.attribute = 0;
            writeAggregateNumberKey(line.keyRecordNumber, key);
            return true;
        }
        case RowKeySource::supplierGroupPurchases: {
            const auto supplier = keyRecordOf(till, line.keyRecordNumber);
            // Counts a line when its party's key starts with H in either case and its line number
            // is "000". The key is then the party's group, so suppliers of one group share a row.
            if (!supplier || platform::upperChar(supplier->key.view()[0]) != 'H' ||
                line.lineNumber.view() != "000") {
                return false;
            }
            writeAggregateNumberKey(customers::getKeyInfoGroup(till, line.keyRecordNumber), key);
            return true;
        }
        case RowKeySource::none:
            break;
    }
    // Reached for a report without a row key: none of its lines is counted.
    return false;
}

}  // namespace reports::engine
