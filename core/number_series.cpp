#include "core/number_series.h"

#include <cmath>
#include <stdexcept>

#include "core/record_files.h"
#include "platform/text.h"

namespace core {

namespace {

constexpr int32_t kControlRecordNumber = 1;

// A counter that another till must see as changed carries the time of its change.
void storeCounterChange(Till& till) {
    const double now = till.clock.now();
    till.controlRecord.lastCounterChangeTime = now;
    till.controlRecord.lastChangeTime = now;
    storeControlRecord(till);
}

// A series restarts from 1 on reaching its wrap value; a step that jumps past the value wraps too,
// so that no series ever holds a number wider than its printed field.
int32_t stepWrapped(int32_t& field, int32_t step, int64_t wrapAt) {
    const int64_t next = static_cast<int64_t>(field) + step;
    field = next >= wrapAt ? 1 : static_cast<int32_t>(next);
    return field;
}

constexpr int64_t kVoucherWrap = 1'000'000;
constexpr int64_t kInvoiceWrap = 100'000;

}  // namespace

void storeControlRecord(Till& till) {
    writeRecord(till.files.at(kSystemSlot), kControlRecordNumber, till.controlRecord);
}

// Every counter step starts from the stored record, never from the memory copy: another till may
// have advanced a series since this till last looked.
ControlRecord& loadControlRecord(Till& till) {
    auto record = readRecord<ControlRecord>(till.files.at(kSystemSlot), kControlRecordNumber);
    if (!record) throw std::runtime_error("DALMO.000: ohjaustietue puuttuu");
    till.controlRecord = *record;
    return till.controlRecord;
}

int32_t advanceNumberSeries(Till& till, int16_t series, int32_t step) {
    ControlRecord& control = loadControlRecord(till);
    int32_t result = 0;
    switch (series) {
        case 1:
            result = stepWrapped(control.voucherSeries, step, kVoucherWrap);
            break;
        case 2:
            result = stepWrapped(control.purchaseVoucherSeries, step, kVoucherWrap);
            break;
        case 3:
            result = stepWrapped(control.inventoryVoucherSeries, step, kVoucherWrap);
            break;
        case 5:
            result = stepWrapped(control.accountEventSeries, step, kVoucherWrap);
            break;
        case 6:
            result = stepWrapped(control.externalInvoiceSeries, step, kInvoiceWrap);
            break;
        case 7:
            result = stepWrapped(control.internalInvoiceSeries, step, kInvoiceWrap);
            break;
        case 8:
            // Each till's batches start from its own thousand, so batch numbers of different
            // tills do not meet.
            if (control.cardBatchSeries == 0) {
                control.cardBatchSeries = static_cast<int32_t>(
                    std::lround(platform::leadingDecimal(till.storeRecord.tillId.view()) * 1000));
            }
            result = stepWrapped(control.cardBatchSeries, step, kInvoiceWrap);
            break;
        case 9:
            // A new settlement batch opens after the last transaction of the previous one.
            if (step > 0 && control.batchRangeLast > 0) {
                control.batchRangeFirst = control.batchRangeLast + 1;
                control.batchRangeLast = 0;
            }
            result = control.batchRangeFirst;
            break;
        case 10:
            if (step >= 1) control.batchRangeLast = control.batchRangeFirst + step - 1;
            result = control.batchRangeLast;
            break;
        case 11:
            result = stepWrapped(control.documentSeriesBT, step, kInvoiceWrap);
            break;
        case 12:
            result = stepWrapped(control.documentSeriesBX, step, kInvoiceWrap);
            break;
        default:
            result = 0;
            break;
    }
    if (step != 0) storeCounterChange(till);
    return result;
}

int32_t nextVoucherNumber(Till& till) {
    int32_t number = advanceNumberSeries(till, 1, 0);
    return stepWrapped(number, 1, kVoucherWrap);
}

void adjustUpdateCounter(Till& till, int32_t delta) {
    ControlRecord& control = loadControlRecord(till);
    if (delta < -999) {
        // The end of a purge: delta is -(n + 1000), n the card transactions it removed.
        const int64_t removed = -static_cast<int64_t>(delta) - 1000;
        control.invoiceSeriesAtPurge = control.externalInvoiceSeries;
        const int64_t first = control.batchRangeFirst - removed;
        const int64_t last = control.batchRangeLast - removed;
        control.batchRangeFirst = first <= 0 ? 1 : static_cast<int32_t>(first);
        control.batchRangeLast = last < 0 ? 0 : static_cast<int32_t>(last);
        delta = -1000;
    }
    control.updateCounter = static_cast<int16_t>(control.updateCounter + delta);
    control.lastChangeTime = till.clock.now();
    storeControlRecord(till);
}

void setLongestCodeLength(Till& till, int16_t length) {
    ControlRecord& control = loadControlRecord(till);
    control.longestCodeLength = length;
    control.lastChangeTime = till.clock.now();
    storeControlRecord(till);
}

void setLastProductNumber(Till& till, platform::Currency number) {
    loadControlRecord(till).lastProductNumber = number;
    storeCounterChange(till);
}

}  // namespace core
