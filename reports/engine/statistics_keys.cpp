#include "reports/engine/statistics_keys.h"

#include <cstdio>

#include "core/file_table.h"
#include "core/key_record.h"
#include "core/record_files.h"
#include "core/till.h"
#include "customers/key_info_group.h"
#include "platform/text.h"
#include "reports/engine/aggregation.h"
#include "reports/engine/number_ranges.h"
#include "reports/engine/product_history.h"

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

constexpr NumberRange kPartyRows[] = {{18, 18}, {31, 31},   {54, 54},   {57, 57},  {71, 72},
                                      {83, 83}, {121, 121}, {133, 133}, {135, 135}};

constexpr int kVatKeyDigits = 2;

std::optional<core::KeyRecord> keyRecordOf(core::Till& till, int32_t keyRecordNumber) {
    return core::readRecord<core::KeyRecord>(till.files.at(core::kKeySlot), keyRecordNumber);
}

const LineProducts::ProductKeys& lineProduct(core::Till& till, LineProducts& lineProducts) {
    return lineProducts.of(till, till.reportEngine.journalLogRecord.itemCode.view());
}

std::string groupAndVat(int32_t group, int16_t vatPercent) {
    char digits[32];
    std::snprintf(digits, sizeof digits, "%011d%0*d", group, kVatKeyDigits, vatPercent);
    return digits;
}

}  // namespace

const ProductSnapshot& LineProducts::snapshot(core::Till& till) {
    if (!snapshot_) snapshot_.emplace(till);
    return *snapshot_;
}

const LineProducts::ProductKeys& LineProducts::of(core::Till& till, std::string_view code) {
    if (const auto known = known_.find(code); known != known_.end()) return known->second;
    const auto keysOf = [](const products::ProductRecord& product) {
        return ProductKeys{product.groupKeyRecord, product.classKeyRecord,
                           product.supplierKeyRecord};
    };
    if (const auto product = snapshot(till).find(code)) {
        return known_.emplace(std::string(code), keysOf(*product)).first->second;
    }
    std::string wanted(code);  // the history look-up may change the line the code stands in
    loadProductForLogRecord(till);
    return known_.emplace(std::move(wanted), keysOf(till.reportEngine.journalProduct))
        .first->second;
}

StatisticsRowKind statisticsRowKind(int16_t reportNumber) {
    if (inRanges(kProducts, reportNumber)) return StatisticsRowKind::product;
    if (inRanges(kSellers, reportNumber)) return StatisticsRowKind::seller;
    if (inRanges(kPartyRows, reportNumber)) return StatisticsRowKind::party;
    return StatisticsRowKind::key;
}

std::optional<std::string> statisticsRowKey(core::Till& till, int16_t reportNumber,
                                            LineProducts& lineProducts) {
    core::LogRecord& line = till.reportEngine.journalLogRecord;
    if (inRanges(kProducts, reportNumber)) return line.itemCode.str();
    if (inRanges(kSellers, reportNumber)) return std::string(10, '\x01') + line.userCode.str();
    if (inRanges(kLineParties, reportNumber)) return aggregateNumberKey(line.keyRecordNumber);
    if (inRanges(kGroups, reportNumber))
        return aggregateNumberKey(lineProduct(till, lineProducts).groupKeyRecord);
    if (inRanges(kClasses, reportNumber))
        return aggregateNumberKey(lineProduct(till, lineProducts).classKeyRecord);
    if (inRanges(kSuppliers, reportNumber)) {
        return aggregateNumberKey(lineProduct(till, lineProducts).supplierKeyRecord);
    }
    if (inRanges(kCustomerGroups, reportNumber)) {
        return aggregateNumberKey(customers::getKeyInfoGroup(till, line.keyRecordNumber));
    }
    if (inRanges(kSupplierGroups, reportNumber)) {
        const int32_t supplier = lineProduct(till, lineProducts).supplierKeyRecord;
        return aggregateNumberKey(customers::getKeyInfoGroup(till, supplier));
    }
    if (reportNumber == 96)
        return groupAndVat(lineProduct(till, lineProducts).groupKeyRecord, line.attribute);
    if (reportNumber == 83) {
        const auto customer = keyRecordOf(till, line.keyRecordNumber);
        if (!customer || platform::trimRight(customer->key.view().substr(1)) == "*") {
            return std::nullopt;
        }
        line.attribute = 0;
        return aggregateNumberKey(line.keyRecordNumber);
    }
    if (reportNumber == 121) {
        const auto supplier = keyRecordOf(till, line.keyRecordNumber);
        if (!supplier || platform::upperChar(supplier->key.view()[0]) != 'H' ||
            line.lineNumber.view() != "000") {
            return std::nullopt;
        }
        return aggregateNumberKey(customers::getKeyInfoGroup(till, line.keyRecordNumber));
    }
    return std::nullopt;
}

}  // namespace reports::engine
