#include "goodsin/price_allocation.h"

#include <cmath>
#include <cstdlib>
#include <map>

#include "core/file_table.h"
#include "core/item_index.h"
#include "core/journal.h"
#include "core/key_record.h"
#include "core/key_register.h"
#include "core/number_series.h"
#include "core/record_files.h"
#include "core/record_link.h"
#include "core/write_mode_scope.h"
#include "goodsin/inventory_log_line.h"
#include "platform/text.h"

namespace goodsin {

namespace {

using platform::Currency;

constexpr int kLinesPerAllocationVoucher = 999;
// The report engine's aggregation work files, which an older allocation used: none may be left.
constexpr const char* kAggregationData = "DALMOtuo.tmp";
constexpr const char* kAggregationIndex = "DALMOtuo.key";

bool isGoodsInLine(const core::LogRecord& record) {
    const char type = record.recordType.view()[0];
    return type == 'H' || type == 'h';
}

// The product of the code in the item index as it is open now; nullopt when the index no longer
// names it or the register does not hold the record.
std::optional<std::pair<int32_t, products::ProductRecord>> productOfCode(core::Till& till,
                                                                         std::string_view code) {
    core::IndexEntryRecord entry;
    if (core::searchIndex(till.files.at(core::kItemIndexSlot), platform::FixedString<13>(code),
                          entry) <= 0) {
        return std::nullopt;
    }
    auto product = core::readRecord<products::ProductRecord>(till.files.at(core::kItemSlot),
                                                             entry.recordNumber);
    if (!product) return std::nullopt;
    return std::make_pair(entry.recordNumber, *product);
}

// A class key holding "OSTO" marks goods bought for the shop's own use; a product without a class
// counts as one.
bool isOwnPurchaseClass(core::Till& till, int32_t classKeyRecord) {
    if (classKeyRecord <= 0) return true;
    const auto key =
        core::readRecord<core::KeyRecord>(till.files.at(core::kKeySlot), classKeyRecord);
    return key && key->key.view().find("OSTO") != std::string_view::npos;
}

Currency salesValue(const ReceivedQuantity& received, const products::ProductRecord& product) {
    if (received.quantity <= Currency{} || product.salesPrice <= Currency{}) return Currency{};
    return platform::times(received.quantity, product.salesPrice);
}

}  // namespace

std::vector<ReceivedQuantity> gatherReceivedQuantities(core::Till& till,
                                                       std::string_view supplier) {
    std::map<std::string, Currency> summed;
    const int32_t position = core::findKeyIndexPosition(till, "H" + std::string(supplier));
    if (position > 0) {
        const platform::File& journal = till.files.at(core::kJournalSlot);
        const int32_t count = core::recordCount(journal, core::LogRecord::kSize);
        int32_t link = core::linkedRecord(till.keyProbe.lastEventRecord);
        for (int32_t steps = 0; link > 1 && link <= count && steps < count; ++steps) {
            const auto record = core::readRecord<core::LogRecord>(journal, link);
            if (!record) break;
            if (isGoodsInLine(*record)) summed[record->itemCode.str()] += record->amount3;
            link = core::linkedRecord(record->extra);
        }
    }
    std::vector<ReceivedQuantity> received;
    received.reserve(summed.size());
    for (const auto& [code, quantity] : summed) received.push_back({code, quantity});
    return received;
}

Currency allocatedAveragePrice(Currency purchase, Currency quantity, Currency salesPrice,
                               Currency total, int16_t vatPercent) {
    // gross = P x (q x s / T) / q, exact before its one rounding.
    const Currency value = platform::times(quantity, salesPrice);
    const __int128 share = static_cast<__int128>(purchase.raw()) * value.raw();
    const __int128 denominator = static_cast<__int128>(total.raw()) * quantity.raw();
    __int128 numerator = 0;
    Currency gross;
    if (__builtin_mul_overflow(share, static_cast<__int128>(Currency::kScale), &numerator)) {
        // Beyond any real purchase: the share in floating point, as the value is beyond exactness.
        gross = Currency::fromDoubleHalfEven(purchase.toDouble() * value.toDouble() /
                                             total.toDouble() / quantity.toDouble());
    } else {
        const __int128 raw = denominator < 0 ? platform::divideHalfEven(-numerator, -denominator)
                                             : platform::divideHalfEven(numerator, denominator);
        gross = Currency::fromRaw(static_cast<int64_t>(raw));
    }
    return platform::roundToCents(platform::netOfVat(gross, vatPercent));
}

AllocationOutcome allocatePurchasePrice(core::Till& till, std::string_view supplier,
                                        Currency purchase) {
    core::deleteFileQuietly(till, till.workFolder + kAggregationData);
    core::deleteFileQuietly(till, till.workFolder + kAggregationIndex);

    const std::vector<ReceivedQuantity> received = gatherReceivedQuantities(till, supplier);
    Currency total;
    for (const ReceivedQuantity& each : received) {
        if (const auto found = productOfCode(till, each.code))
            total += salesValue(each, found->second);
    }
    if (total <= Currency{}) return AllocationOutcome::NoSalesValue;

    core::WriteModeScope bracket(till);
    int32_t voucher = 0;
    int lines = 0;
    for (const ReceivedQuantity& each : received) {
        const auto found = productOfCode(till, each.code);
        if (!found) continue;
        const auto& [recordNumber, before] = *found;
        if (each.quantity <= Currency{} || before.salesPrice <= Currency{}) continue;
        if (before.averagePrice > Currency{} && isOwnPurchaseClass(till, before.classKeyRecord)) {
            continue;
        }
        const Currency price = allocatedAveragePrice(purchase, each.quantity, before.salesPrice,
                                                     total, before.vatPercent);
        // A line number has three digits: a long run goes on under a further voucher.
        if (lines % kLinesPerAllocationVoucher == 0) {
            voucher = takeInventoryVoucherNumber(till);
        }
        // The stock stays as it is; only its value changes with the price.
        core::LogRecord line =
            makeInventoryLogRecord(till, before, before.stockQuantity, price, voucher,
                                   lines % kLinesPerAllocationVoucher + 1);
        ++lines;
        products::ProductRecord after = before;
        after.averagePrice = price;
        after.inventoryDate = till.transactionTime;
        after.lastTouchedAt = till.transactionTime;
        after.lastLogRecord = core::appendLogRecord(till, line);
        core::writeRecord(till.files.at(core::kItemSlot), recordNumber, after);
    }
    bracket.commit();
    return AllocationOutcome::Allocated;
}

}  // namespace goodsin
