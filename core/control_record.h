#pragma once
// Record 1 of DALMO.000: what every till of a data set counts together (the number series), the
// update counter of an index rewrite or purge in progress, currency names and input limits, and the
// version of the stored data.

#include <cstdint>

#include "platform/currency.h"
#include "platform/fixed_string.h"
#include "platform/record_codec.h"

namespace core {

using platform::Currency;

struct ControlRecord {
    double lastChangeTime = 0;
    int32_t voucherSeries = 0;           // series 1
    int32_t purchaseVoucherSeries = 0;   // series 2
    int32_t inventoryVoucherSeries = 0;  // series 3
    int32_t campaignNumberCounter = 0;
    int32_t accountEventSeries = 0;     // series 5
    int32_t externalInvoiceSeries = 0;  // series 6
    int32_t invoiceSeriesAtPurge = 0;
    double lastPrintDay = 0;
    int16_t series4Flag = 0;
    int16_t updateCounter = 0;
    int32_t cardBatchSeries = 0;  // series 8
    double lastCounterChangeTime = 0;
    int32_t batchRangeFirst = 1;  // series 9
    int32_t batchRangeLast = 0;   // series 10
    int16_t longestCodeLength = 3;
    int32_t euroStartDay = 37257;
    int32_t oldCurrencyEndDay = 37315;
    platform::FixedString<4> currencyName{"euro"};
    platform::FixedString<4> oldCurrencyName{"  mk"};
    int32_t reserved86 = 0;
    Currency maxLineAmount = Currency::fromRaw(9'999'999'900);
    Currency maxSaleTotal = Currency::fromRaw(99'999'999'900);
    Currency maxQuantity = Currency::fromUnits(9999);
    Currency maxPrice = Currency::fromRaw(9'999'999'900);
    Currency maxStockValue = Currency::fromRaw(99'999'999'900);
    Currency maxPurchaseLineAmount = Currency::fromRaw(99'999'999'900);
    int16_t zeroPriceFlag = 0;
    float dataVersion = 6.105f;
    int32_t internalInvoiceSeries = 0;  // series 7
    double settingsChangedTime = 0;
    int32_t documentSeriesBT = 0;  // series 11
    double oldCurrencyRate = 1.0 / 5.94573;
    int32_t documentSeriesBX = 0;  // series 12
    int32_t lastCustomerNumber = 1;
    int32_t lastSupplierNumber = 1;
    Currency lastProductNumber;
    platform::FixedString<4> reserved188;

    static constexpr std::size_t kSize = 192;
    template <class V>
    constexpr void fields(V& v) {
        v(lastChangeTime), v(voucherSeries), v(purchaseVoucherSeries), v(inventoryVoucherSeries),
            v(campaignNumberCounter), v(accountEventSeries), v(externalInvoiceSeries),
            v(invoiceSeriesAtPurge), v(lastPrintDay), v(series4Flag), v(updateCounter),
            v(cardBatchSeries), v(lastCounterChangeTime), v(batchRangeFirst), v(batchRangeLast),
            v(longestCodeLength), v(euroStartDay), v(oldCurrencyEndDay), v(currencyName),
            v(oldCurrencyName), v(reserved86), v(maxLineAmount), v(maxSaleTotal), v(maxQuantity),
            v(maxPrice), v(maxStockValue), v(maxPurchaseLineAmount), v(zeroPriceFlag),
            v(dataVersion), v(internalInvoiceSeries), v(settingsChangedTime), v(documentSeriesBT),
            v(oldCurrencyRate), v(documentSeriesBX), v(lastCustomerNumber), v(lastSupplierNumber),
            v(lastProductNumber), v(reserved188);
    }
};
static_assert(platform::checkRecordSize<ControlRecord>());

// A new data set's control record, stamped with the given time.
ControlRecord newControlRecord(double now);

}  // namespace core
