#pragma once
// A product as stored in the item file DALMO.002 (current versions) and DALMO.003 (earlier
// versions): 356 bytes, the same record length as the persons stored beside it.

#include <cstdint>

#include "platform/currency.h"
#include "platform/fixed_string.h"
#include "platform/record_codec.h"

namespace products {

using platform::Currency;
using platform::FixedString;

// The code in ProductRecord::stockMode. Only NotCounted keeps a product outside stock accounting;
// any other character (such as "-" of a stock typed as "-0") counts stock.
enum class StockMode : char {
    NotCounted = 'E',
    CountedNonZero = 'K',
    CountedZero = '0',
};

struct ProductRecord {
    FixedString<13> code;  // the item index key, upper case
    FixedString<25> name;  // a final "/" marks a serial-numbered product
    FixedString<3> unit;
    int32_t groupKeyRecord = 0;  // DALMO.005 record of the product group ("R")
    int32_t classKeyRecord = 0;  // DALMO.005 record of the product class ("S")
    int32_t alertLimit = 0;
    Currency salesPrice;  // per unit, VAT included
    int16_t vatPercent = 0;
    Currency stockQuantity;         // may be negative
    Currency averagePrice;          // average purchase price per unit, VAT excluded
    FixedString<1> stockMode;       // a StockMode code
    int32_t supplierKeyRecord = 0;  // DALMO.005 record of the supplier ("H")
    // Current record: base date of the inventory schedule. Archived version: when it was replaced.
    double inventoryDate = 0;
    double validFrom = 0;  // when this version became current
    double lastTouchedAt = 0;
    FixedString<2> storeId;
    FixedString<3> recordedBy;
    int32_t lastLogRecord = 0;    // head of the product's journal chain in DALMO.004
    int32_t previousVersion = 0;  // DALMO.003 record of the replaced version; 0 = none
    int16_t inventoryIntervalDays = 0;
    FixedString<3> contentUnit;
    FixedString<6> contentQuantity;
    FixedString<200> notes;    // lines separated by CR LF; carries tags read elsewhere
    Currency secondPrice;      // used for customers tagged "HR=2"
    int32_t incomingDate = 0;  // day number of expected incoming goods; 0 = none
    int32_t incomingQuantity = 0;
    Currency reservedAmount;

    bool countsStock() const {
        return stockMode.view()[0] != static_cast<char>(StockMode::NotCounted);
    }
    // Listed (active): an alert limit or a stock other than zero.
    bool isListed() const {
        const int64_t stock = stockQuantity.raw();
        return alertLimit * Currency::kScale + (stock < 0 ? -stock : stock) > 0;
    }

    // Goods on their way: an expected date, quantity or reservation.
    bool hasIncomingGoods() const {
        const int64_t whole = int64_t{incomingDate} + incomingQuantity;
        return whole * Currency::kScale + reservedAmount.raw() != 0;
    }

    static constexpr std::size_t kSize = 356;
    template <class V>
    constexpr void fields(V& v) {
        v(code), v(name), v(unit), v(groupKeyRecord), v(classKeyRecord), v(alertLimit),
            v(salesPrice), v(vatPercent), v(stockQuantity), v(averagePrice), v(stockMode),
            v(supplierKeyRecord), v(inventoryDate), v(validFrom), v(lastTouchedAt), v(storeId),
            v(recordedBy), v(lastLogRecord), v(previousVersion), v(inventoryIntervalDays),
            v(contentUnit), v(contentQuantity), v(notes), v(secondPrice), v(incomingDate),
            v(incomingQuantity), v(reservedAmount);
    }
};
static_assert(platform::checkRecordSize<ProductRecord>());

}  // namespace products
