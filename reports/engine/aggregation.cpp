#include "reports/engine/aggregation.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <string>

#include "core/code_notation.h"
#include "core/file_table.h"
#include "core/till.h"
#include "customers/key_info_group.h"
#include "platform/currency_product.h"
#include "platform/file.h"
#include "platform/text.h"
#include "reports/engine/aggregate_record.h"
#include "reports/engine/key_aggregation_keys.h"
#include "reports/engine/report_engine_state.h"

namespace reports::engine {

namespace {

using platform::Currency;

constexpr const char* kDataFile = "DALMOtuo.tmp";
constexpr const char* kIndexFile = "DALMOtuo.key";

platform::File openWorkFile(const core::Till& till, const char* name) {
    return platform::File::open(till.workFolder + name, platform::Access::ReadWrite,
                                platform::Share::DenyWrite, platform::Create::IfMissing);
}

platform::File& dataFile(core::Till& till) {
    if (!till.files.isOpen(kAggregateDataSlot) || !till.files.isOpen(kAggregateIndexSlot)) {
        openAggregateFiles(till);
    }
    return till.files.at(kAggregateDataSlot);
}

using Key = platform::FixedString<13>;

// The record of a key found in the index; one the run does not hold starts from zero rather
// than from another key's figures.
AggregateRecord storedRecord(const core::Till& till, const core::IndexEntryRecord& entry) {
    const auto& records = till.reportEngine.aggregateRecords;
    if (entry.recordNumber >= 1 && static_cast<std::size_t>(entry.recordNumber) <= records.size()) {
        return records[static_cast<std::size_t>(entry.recordNumber - 1)];
    }
    AggregateRecord fresh;
    fresh.aggregateKey = entry.key;
    return fresh;
}

// The record number of the key, added with the next number and a record from zero when the run
// has not met the key before.
int32_t recordNumberOfKey(ReportEngineState& engine, const Key& key) {
    const auto [number, added] =
        engine.aggregateRecordOfKey.emplace(key, engine.aggregateKeyCount() + 1);
    if (added) {
        core::IndexEntryRecord entry;
        entry.key = key;
        entry.recordNumber = *number;
        entry.flag = " ";
        engine.aggregateIndex.push_back(entry);
        engine.aggregateIndexWritten = false;
        engine.aggregateRecords.resize(static_cast<std::size_t>(*number));
        engine.aggregateRecords.back().aggregateKey = key;
    }
    engine.aggregateRecordsWritten = false;
    return *number;
}

// The record of the key, added as recordNumberOfKey adds it.
AggregateRecord& recordOfKey(ReportEngineState& engine, const Key& key) {
    const int32_t number = recordNumberOfKey(engine, key);
    return engine.aggregateRecords[static_cast<std::size_t>(number - 1)];
}

// The record of a number recordNumberOfKey gave, with the work files open, as every add needs
// them; its entry goes to aggregateKeyEntry.
AggregateRecord& numberedRecord(core::Till& till, int32_t number) {
    dataFile(till);
    auto& engine = till.reportEngine;
    AggregateRecord& record = engine.aggregateRecords.at(static_cast<std::size_t>(number - 1));
    engine.aggregateRecordsWritten = false;
    engine.aggregateKeyEntry.key = record.aggregateKey;
    engine.aggregateKeyEntry.recordNumber = number;
    engine.aggregateKeyEntry.flag = " ";
    return record;
}

// The record of the key, added as recordNumberOfKey adds it, handed out as numberedRecord does.
AggregateRecord& keyRecord(core::Till& till, const Key& key) {
    dataFile(till);
    return numberedRecord(till, recordNumberOfKey(till.reportEngine, key));
}

// Eight characters of a key from `at` as one number that orders as the characters do.
uint64_t orderWord(const Key& key, std::size_t at) {
    uint64_t word = 0;
    std::memcpy(&word, key.data() + at, sizeof word);
    return __builtin_bswap64(word);
}

// The index's order, character by character as unsigned bytes (FixedString's own order), taken
// a word at a time: a run sorts tens of thousands of keys. The second word overlaps the first,
// whose bytes are then equal.
bool keyBefore(const Key& a, const Key& b) {
    const uint64_t headA = orderWord(a, 0);
    const uint64_t headB = orderWord(b, 0);
    if (headA != headB) return headA < headB;
    return orderWord(a, Key::kSize - 8) < orderWord(b, Key::kSize - 8);
}

// Records encoded a block at a time into the file from its start.
template <class Records>
void writeRecords(platform::File& file, const Records& records) {
    constexpr std::size_t kBlockRecords = 512;
    using Record = typename Records::value_type;
    std::string block;
    block.reserve(kBlockRecords * Record::kSize);
    int64_t offset = 0;
    for (std::size_t first = 0; first < records.size(); first += kBlockRecords) {
        block.clear();
        const std::size_t last = std::min(records.size(), first + kBlockRecords);
        for (std::size_t i = first; i < last; ++i) {
            const auto encoded = platform::encodeRecord(records[i]);
            block.append(encoded.begin(), encoded.end());
        }
        file.writeAt(offset, block);
        offset += static_cast<int64_t>(block.size());
    }
}

// Both files as the run holds them before they are read back, the index in key order.
void writeAggregateFiles(core::Till& till) {
    auto& engine = till.reportEngine;
    dataFile(till);
    if (!engine.aggregateRecordsWritten) {
        writeRecords(till.files.at(kAggregateDataSlot), engine.aggregateRecords);
        engine.aggregateRecordsWritten = true;
    }
    if (!engine.aggregateIndexWritten) {
        std::sort(engine.aggregateIndex.begin(), engine.aggregateIndex.end(),
                  [](const core::IndexEntryRecord& a, const core::IndexEntryRecord& b) {
                      return keyBefore(a.key, b.key);
                  });
        writeRecords(till.files.at(kAggregateIndexSlot), engine.aggregateIndex);
        engine.aggregateIndexWritten = true;
    }
}

// The sums that a line adds to its key and to the run's totals alike.
struct SharedSums {
    Currency quantity;
    Currency netValue;
    Currency costedNetValue;
    Currency costValue;
    Currency listValue;
    Currency grossValue;
    Currency extraValue;
    Currency stockValue;
    Currency purchaseQuantity;
    Currency purchasePrice;
};

template <class Sums>
void addValues(AggregateRecord& to, const Sums& values) {
    to.quantity += values.quantity;
    to.netValue += values.netValue;
    to.costedNetValue += values.costedNetValue;
    to.costValue += values.costValue;
    to.listValue += values.listValue;
    to.grossValue += values.grossValue;
    to.extraValue += values.extraValue;
    to.stockValue += values.stockValue;
    to.purchaseQuantity += values.purchaseQuantity;
    to.purchasePrice += values.purchasePrice;
}

// A line's value and its value without VAT, apart from the adding: worked out for many lines in
// a row, the divisions of one line need not wait for those of the line before. The products of
// amounts here and below are taken inline: every line of a year's journal takes several.
struct LineValues {
    Currency gross;
    Currency net;
};

LineValues valuesOf(const core::LogRecord& line) {
    const Currency gross = platform::productOf(line.amount2, line.amount3);
    return {gross, netOfVat(gross, line.attribute)};
}

// Adds the line with its values to the record of its key and to the run's totals, with the
// pending stock values, which it then clears.
void addLine(ReportEngineState& engine, const core::LogRecord& line, const LineValues& lineValues,
             AggregateRecord& record, int16_t weight, Currency extraValue) {
    const Currency gross = lineValues.gross;
    const Currency net = lineValues.net;
    const bool costed = line.amount5 != Currency{};
    const Currency weighted = Currency::fromRaw(line.amount3.raw() * weight);
    if (engine.lastAggregatedVoucher != line.voucherNumber.view()) {
        record.voucherCount += 1;
        engine.lastAggregatedVoucher = line.voucherNumber.view();
    }

    SharedSums values;
    values.quantity = weighted;
    values.netValue = net;
    values.costedNetValue = costed ? net : Currency{};
    values.costValue = platform::productOf(line.amount5, line.amount3);
    values.listValue = platform::productOf(line.amount1, line.amount3);
    values.grossValue = gross;
    values.extraValue = extraValue;
    values.stockValue = engine.pendingStockValue;
    values.purchaseQuantity = engine.pendingPurchaseQuantity;
    values.purchasePrice = engine.pendingPurchasePrice;

    record.rowCount += weight;
    if (costed) record.costedQuantity += weighted;
    addValues(record, values);
    addValues(engine.aggregateTotals, values);

    engine.pendingStockValue = {};
    engine.pendingPurchaseQuantity = {};
    engine.pendingPurchasePrice = {};
}

// Adds the lines to the totals the engine state holds. A stretch of lines at a time: the slots
// of their keys asked for and the lines' values worked out first, then the record number of every
// line, each record asked for as soon as its number is known; then the lines are added to records
// that are at hand. The numbers are searched by key, or taken from `givenNumbers` where the
// caller gives them.
void addLines(ReportEngineState& engine, std::span<const KeyedLine> lines,
              std::span<const int32_t> givenNumbers) {
    constexpr std::size_t kStretch = 64;
    const bool given = !givenNumbers.empty();
    std::array<int32_t, kStretch> numbers{};
    std::array<LineValues, kStretch> values{};
    if (given) engine.aggregateRecordsWritten = false;
    for (std::size_t first = 0; first < lines.size(); first += kStretch) {
        const auto stretch = lines.subspan(first, std::min(kStretch, lines.size() - first));
        for (std::size_t i = 0; i < stretch.size(); ++i) {
            if (!stretch[i].keyed) continue;
            if (!given) engine.aggregateRecordOfKey.prefetch(stretch[i].key);
            values[i] = valuesOf(stretch[i].line);
        }
        for (std::size_t i = 0; i < stretch.size(); ++i) {
            if (!stretch[i].keyed) continue;
            numbers[i] =
                given ? givenNumbers[first + i] : recordNumberOfKey(engine, stretch[i].key);
            __builtin_prefetch(&engine.aggregateRecords[static_cast<std::size_t>(numbers[i] - 1)]);
        }
        for (std::size_t i = 0; i < stretch.size(); ++i) {
            if (!stretch[i].keyed) continue;
            addLine(engine, stretch[i].line, values[i],
                    engine.aggregateRecords[static_cast<std::size_t>(numbers[i] - 1)], 1,
                    Currency{});
        }
    }
}

// The place of the last keyed line; lines.size() when none is keyed.
std::size_t lastKeyed(std::span<const KeyedLine> lines) {
    for (std::size_t at = lines.size(); at-- > 0;) {
        if (lines[at].keyed) return at;
    }
    return lines.size();
}

// Adds the counts and sums of one key's record to another's.
void addRecord(AggregateRecord& to, const AggregateRecord& from) {
    to.voucherCount += from.voucherCount;
    to.rowCount += from.rowCount;
    to.costedQuantity += from.costedQuantity;
    addValues(to, from);
}

// Adds the stock-value flow of the journal line in hand to the record, by the line's type.
void addByRecordType(ReportEngineState& engine, AggregateRecord& record) {
    const core::LogRecord& line = engine.journalLogRecord;
    const products::ProductRecord& product = engine.journalProduct;
    const Currency price = product.salesPrice;

    SharedSums values;
    switch (platform::upperChar(line.recordType.view()[0])) {
        case 'I':
            values.netValue = platform::productOf(line.amount3 - line.amount4, price);
            break;
        case 'H':
            values.costValue = platform::productOf(line.amount3, price);
            break;
        case 'M':
            values.costedNetValue = platform::productOf(line.amount2, line.amount3);
            values.listValue = platform::productOf(price, line.amount3);
            break;
        case 'Z':
            values.grossValue = platform::productOf(price, product.stockQuantity);
            break;
        default:
            break;
    }
    addValues(record, values);
    addValues(engine.aggregateTotals, values);
    engine.currentAggregate = record;
}

bool within(int16_t number, int16_t first, int16_t last) {
    return number >= first && number <= last;
}

// The key a report number totals the product under; none for numbers that total nothing here
// (65 and 66 total the journal alone).
std::optional<std::string> productKey(core::Till& till, int16_t reportNumber) {
    const products::ProductRecord& product = till.reportEngine.journalProduct;
    if (reportNumber == 65 || reportNumber == 66) return std::nullopt;
    switch (familyKeyKind(reportNumber)) {
        case FamilyKeyKind::supplier:
            return aggregateNumberKey(product.supplierKeyRecord);
        case FamilyKeyKind::supplierGroup:
            return aggregateNumberKey(customers::getKeyInfoGroup(till, product.supplierKeyRecord));
        case FamilyKeyKind::productGroup:
            return aggregateNumberKey(product.groupKeyRecord);
        case FamilyKeyKind::productClass:
            return aggregateNumberKey(product.classKeyRecord);
        case FamilyKeyKind::product:
        case FamilyKeyKind::codePart:
            return product.code.str();
        case FamilyKeyKind::sizeOrder:
            return core::convertCodeNotation(product.code.view(), 0);
        case FamilyKeyKind::none:
            break;
    }
    return std::nullopt;
}

}  // namespace

void writeAggregateNumberKey(int32_t number, platform::FixedString<13>& key) {
    // Every line of a run may be keyed here: the digits are laid down directly rather than
    // through a formatted print. A negative number (damage) keeps the printed form with its sign.
    if (number < 0) {
        char digits[24];
        std::snprintf(digits, sizeof digits, "%013d", number);
        key = digits;
        return;
    }
    char* const digits = key.data();
    for (std::size_t at = key.size(); at-- > 0; number /= 10) {
        digits[at] = static_cast<char>('0' + number % 10);
    }
}

std::string aggregateNumberKey(int32_t number) {
    platform::FixedString<13> key;
    writeAggregateNumberKey(number, key);
    return key.str();
}

void clearAggregate(ReportEngineState& engine) {
    engine.aggregateIndex.clear();
    engine.aggregateRecordOfKey.clear();
    engine.aggregateIndexWritten = true;
    engine.aggregateRecords.clear();
    engine.aggregateRecordsWritten = true;
    engine.aggregateKeyEntry = {};
    engine.currentAggregate = {};
    engine.aggregateTotals = {};
    engine.printedTotals = {};
    engine.pendingStockValue = {};
    engine.pendingPurchaseQuantity = {};
    engine.pendingPurchasePrice = {};
    engine.lastAggregatedVoucher.clear();
}

void openAggregateFiles(core::Till& till) {
    till.files.put(kAggregateDataSlot, openWorkFile(till, kDataFile));
    till.files.put(kAggregateIndexSlot, openWorkFile(till, kIndexFile));
    // Reopened files have to be written again before they are read back.
    till.reportEngine.aggregateIndexWritten = till.reportEngine.aggregateIndex.empty();
    till.reportEngine.aggregateRecordsWritten = till.reportEngine.aggregateRecords.empty();
}

void closeAggregateFiles(core::Till& till) {
    till.files.close(kAggregateDataSlot);
    till.files.close(kAggregateIndexSlot);
    platform::deleteFile(platform::resolvePath(till.workFolder + kDataFile));
    platform::deleteFile(platform::resolvePath(till.workFolder + kIndexFile));
}

void addToAggregate(core::Till& till, std::string_view key, int16_t weight, Currency extraValue) {
    addLineToAggregate(till, till.reportEngine.journalLogRecord, key, weight, extraValue);
}

void addLineToAggregate(core::Till& till, const core::LogRecord& line, std::string_view key,
                        int16_t weight, Currency extraValue) {
    addLineToNumberedAggregate(till, line, aggregateRecordNumber(till, Key(key)), weight,
                               extraValue);
}

void addLineToNumberedAggregate(core::Till& till, const core::LogRecord& line, int32_t recordNumber,
                                int16_t weight, Currency extraValue) {
    auto& engine = till.reportEngine;
    AggregateRecord& record = numberedRecord(till, recordNumber);
    addLine(engine, line, valuesOf(line), record, weight, extraValue);
    engine.currentAggregate = record;
}

void addLinesToAggregate(core::Till& till, std::span<const KeyedLine> lines) {
    dataFile(till);
    addLines(till.reportEngine, lines, {});
    const std::size_t last = lastKeyed(lines);
    if (last < lines.size()) till.reportEngine.currentAggregate = keyRecord(till, lines[last].key);
}

void addNumberedLinesToAggregate(core::Till& till, std::span<const KeyedLine> lines,
                                 std::span<const int32_t> numbers) {
    if (numbers.size() != lines.size()) {
        throw std::invalid_argument("addNumberedLinesToAggregate: a number for every line");
    }
    dataFile(till);
    addLines(till.reportEngine, lines, numbers);
    const std::size_t last = lastKeyed(lines);
    if (last < lines.size())
        till.reportEngine.currentAggregate = numberedRecord(till, numbers[last]);
}

void rekeyAggregate(
    core::Till& till,
    const std::function<platform::FixedString<13>(const platform::FixedString<13>&)>& rowKeyOf) {
    dataFile(till);
    auto& engine = till.reportEngine;
    // In record-number order, the order in which the keys first appeared, so that the row keys
    // are numbered in the order of their first lines.
    const auto byKey = std::move(engine.aggregateRecords);
    engine.aggregateRecords.clear();
    engine.aggregateIndex.clear();
    engine.aggregateRecordOfKey.clear();
    for (const AggregateRecord& from : byKey) {
        addRecord(recordOfKey(engine, rowKeyOf(from.aggregateKey)), from);
    }
}

int32_t aggregateRecordNumber(core::Till& till, const platform::FixedString<13>& key) {
    dataFile(till);
    return recordNumberOfKey(till.reportEngine, key);
}

void addToAggregateByRecordType(core::Till& till, std::string_view key) {
    addByRecordType(till.reportEngine, keyRecord(till, Key(key)));
}

void addToNumberedAggregateByRecordType(core::Till& till, int32_t recordNumber) {
    addByRecordType(till.reportEngine, numberedRecord(till, recordNumber));
}

void aggregateByReportKey(core::Till& till, int16_t reportNumber) {
    auto& engine = till.reportEngine;
    products::ProductRecord& product = engine.journalProduct;
    if (product.stockQuantity == Currency{} && product.alertLimit == 0) return;
    core::LogRecord& line = engine.journalLogRecord;
    line.amount1 = line.amount2 = line.amount3 = line.amount5 = Currency{};
    Currency extra;
    const Currency stockValue = product.averagePrice * product.stockQuantity;
    if (within(reportNumber, 27, 30)) {
        line.amount3 = stockValue;
    } else if (within(reportNumber, 108, 112)) {
        extra = product.stockQuantity;
    } else if (within(reportNumber, 116, 120)) {
        extra = stockValue;
    } else if (reportNumber == 127) {
        product.code = codePartKey(product.code.view());
        engine.pendingStockValue = stockValue;
        extra = product.stockQuantity;
    }
    const auto key = productKey(till, reportNumber);
    if (!key) return;
    addToAggregate(till, *key, 1, extra);
}

void addToPrintedTotals(core::Till& till) {
    auto& engine = till.reportEngine;
    const AggregateRecord& row = engine.currentAggregate;
    AggregateRecord& printed = engine.printedTotals;
    printed.voucherCount += row.voucherCount;
    printed.rowCount += row.rowCount;
    printed.quantity += row.quantity;
    printed.netValue += row.netValue;
    printed.costedNetValue += row.costedNetValue;
    printed.costedQuantity += row.costedQuantity;
    printed.costValue += row.costValue;
    printed.listValue += row.listValue;
    printed.grossValue += row.grossValue;
}

bool readAggregateEntry(core::Till& till, int32_t position) {
    auto& engine = till.reportEngine;
    if (position < 1 || position > engine.aggregateKeyCount()) return false;
    writeAggregateFiles(till);
    engine.aggregateKeyEntry = engine.aggregateIndex[static_cast<std::size_t>(position - 1)];
    engine.currentAggregate = storedRecord(till, engine.aggregateKeyEntry);
    return true;
}

}  // namespace reports::engine
