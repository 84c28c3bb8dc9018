#include "reports/engine/aggregation.h"

#include <algorithm>
#include <cstdio>
#include <initializer_list>
#include <optional>
#include <string>

#include "core/code_notation.h"
#include "core/file_table.h"
#include "core/till.h"
#include "customers/key_info_group.h"
#include "platform/file.h"
#include "platform/text.h"
#include "reports/engine/aggregate_record.h"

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

// Finds the key, or inserts it with the next record number, and loads its record into
// currentAggregate (a new key from zero). Returns the record number to write back.
int32_t locateKey(core::Till& till, std::string_view key) {
    auto& engine = till.reportEngine;
    auto& index = engine.aggregateIndex;
    const platform::FixedString<13> wanted(key);
    std::string keyText(wanted.view());
    if (const auto known = engine.aggregateRecordOfKey.find(keyText);
        known != engine.aggregateRecordOfKey.end()) {
        engine.aggregateKeyEntry.key = wanted;
        engine.aggregateKeyEntry.recordNumber = known->second;
        engine.aggregateKeyEntry.flag = " ";
        engine.currentAggregate = storedRecord(till, engine.aggregateKeyEntry);
        return known->second;
    }
    const auto at =
        std::lower_bound(index.begin(), index.end(), wanted,
                         [](const core::IndexEntryRecord& entry,
                            const platform::FixedString<13>& k) { return entry.key < k; });
    if (at != index.end() && at->key == wanted) {
        engine.aggregateKeyEntry = *at;
        engine.currentAggregate = storedRecord(till, *at);
        return at->recordNumber;
    }
    core::IndexEntryRecord entry;
    entry.key = wanted;
    entry.recordNumber = engine.aggregateKeyCount() + 1;
    entry.flag = " ";
    index.insert(at, entry);
    engine.aggregateRecordOfKey.emplace(std::move(keyText), entry.recordNumber);
    engine.aggregateIndexWritten = false;
    engine.aggregateKeyEntry = entry;
    engine.currentAggregate = AggregateRecord{};
    engine.currentAggregate.aggregateKey = wanted;
    return entry.recordNumber;
}

void writeCurrent(core::Till& till, int32_t recordNumber) {
    dataFile(till);
    auto& engine = till.reportEngine;
    auto& records = engine.aggregateRecords;
    if (records.size() < static_cast<std::size_t>(recordNumber)) {
        records.resize(static_cast<std::size_t>(recordNumber));
    }
    records[static_cast<std::size_t>(recordNumber - 1)] = engine.currentAggregate;
    engine.aggregateRecordsWritten = false;
}

// Both files as the run holds them, each in one write, before they are read back.
void writeAggregateFiles(core::Till& till) {
    auto& engine = till.reportEngine;
    dataFile(till);
    const auto encodeAll = [](const auto& records) {
        std::string bytes;
        for (const auto& record : records) {
            const auto encoded = platform::encodeRecord(record);
            bytes.append(encoded.begin(), encoded.end());
        }
        return bytes;
    };
    if (!engine.aggregateRecordsWritten) {
        till.files.at(kAggregateDataSlot).writeAt(0, encodeAll(engine.aggregateRecords));
        engine.aggregateRecordsWritten = true;
    }
    if (!engine.aggregateIndexWritten) {
        till.files.at(kAggregateIndexSlot).writeAt(0, encodeAll(engine.aggregateIndex));
        engine.aggregateIndexWritten = true;
    }
}

// The value without VAT, to four decimals. A VAT percent of -100 or below is damage; the gross
// value stands rather than a division by zero or a sign turned round.
Currency withoutVat(Currency gross, int16_t vatPercent) {
    if (vatPercent <= -100) return gross;
    return Currency::fromDoubleHalfEven(gross.toDouble() / (1 + vatPercent / 100.0));
}

// The sums that the key and the run's totals share.
void addValues(AggregateRecord& to, const AggregateRecord& values) {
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

// Report 127 totals sizes: the code's part after its first "-", "**" for none.
std::string sizeOfCode(std::string_view code) {
    const auto dash = code.find('-');
    if (dash == std::string_view::npos) return "**";
    const std::string size(code.substr(dash + 1));
    return platform::trim(size).empty() ? "**" : size;
}

bool within(int16_t number, int16_t first, int16_t last) {
    return number >= first && number <= last;
}

bool isOneOf(int16_t number, std::initializer_list<int16_t> numbers) {
    return std::find(numbers.begin(), numbers.end(), number) != numbers.end();
}

// The key a report number totals the product under; none for numbers that total nothing.
std::optional<std::string> productKey(core::Till& till, int16_t reportNumber) {
    const products::ProductRecord& product = till.reportEngine.journalProduct;
    if (isOneOf(reportNumber, {27, 42, 108, 116}))
        return aggregateNumberKey(product.supplierKeyRecord);
    if (isOneOf(reportNumber, {28, 43, 110, 118}))
        return aggregateNumberKey(product.groupKeyRecord);
    if (isOneOf(reportNumber, {29, 44, 111, 119}))
        return aggregateNumberKey(product.classKeyRecord);
    if (isOneOf(reportNumber, {109, 117})) {
        return aggregateNumberKey(customers::getKeyInfoGroup(till, product.supplierKeyRecord));
    }
    if (isOneOf(reportNumber, {30, 45, 70, 84, 88, 92, 103, 104, 112, 120, 127})) {
        return product.code.str();
    }
    if (reportNumber == 93) return core::convertCodeNotation(product.code.view(), 0);
    return std::nullopt;
}

}  // namespace

std::string aggregateNumberKey(int32_t number) {
    // Every line of a run is keyed here: the digits are laid down directly rather than through a
    // formatted print. A negative number (damage) keeps the printed form with its sign.
    if (number < 0) {
        char digits[24];
        std::snprintf(digits, sizeof digits, "%013d", number);
        return digits;
    }
    std::string digits(13, '0');
    for (auto at = digits.rbegin(); number > 0; ++at, number /= 10) {
        *at = static_cast<char>('0' + number % 10);
    }
    return digits;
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
    auto& engine = till.reportEngine;
    const core::LogRecord& line = engine.journalLogRecord;
    const int32_t recordNumber = locateKey(till, key);
    AggregateRecord& record = engine.currentAggregate;

    const Currency gross = line.amount2 * line.amount3;
    const Currency net = withoutVat(gross, line.attribute);
    const bool costed = line.amount5 != Currency{};
    const Currency weighted = Currency::fromRaw(line.amount3.raw() * weight);
    if (line.voucherNumber.view() != engine.lastAggregatedVoucher) {
        record.voucherCount += 1;
        engine.lastAggregatedVoucher = line.voucherNumber.view();
    }

    AggregateRecord values;
    values.quantity = weighted;
    values.netValue = net;
    values.costedNetValue = costed ? net : Currency{};
    values.costValue = line.amount5 * line.amount3;
    values.listValue = line.amount1 * line.amount3;
    values.grossValue = gross;
    values.extraValue = extraValue;
    values.stockValue = engine.pendingStockValue;
    values.purchaseQuantity = engine.pendingPurchaseQuantity;
    values.purchasePrice = engine.pendingPurchasePrice;

    record.rowCount += weight;
    if (costed) record.costedQuantity += weighted;
    addValues(record, values);
    addValues(engine.aggregateTotals, values);
    writeCurrent(till, recordNumber);

    engine.pendingStockValue = {};
    engine.pendingPurchaseQuantity = {};
    engine.pendingPurchasePrice = {};
}

void addToAggregateByRecordType(core::Till& till, std::string_view key) {
    auto& engine = till.reportEngine;
    const core::LogRecord& line = engine.journalLogRecord;
    const products::ProductRecord& product = engine.journalProduct;
    const Currency price = product.salesPrice;
    const int32_t recordNumber = locateKey(till, key);

    AggregateRecord values;
    switch (platform::upperChar(line.recordType.view()[0])) {
        case 'I':
            values.netValue = (line.amount3 - line.amount4) * price;
            break;
        case 'H':
            values.costValue = line.amount3 * price;
            break;
        case 'M':
            values.costedNetValue = line.amount2 * line.amount3;
            values.listValue = price * line.amount3;
            break;
        case 'Z':
            values.grossValue = price * product.stockQuantity;
            break;
        default:
            break;
    }
    addValues(engine.currentAggregate, values);
    addValues(engine.aggregateTotals, values);
    writeCurrent(till, recordNumber);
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
        product.code = sizeOfCode(product.code.view());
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
