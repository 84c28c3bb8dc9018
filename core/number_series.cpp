#include "core/number_series.h"

#include <cmath>
#include <optional>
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

// A series that only counts: its counter in the control record and its wrap value.
struct WrappedSeries {
    int32_t ControlRecord::*counter;
    int64_t wrapAt;
};

std::optional<WrappedSeries> wrappedSeries(int16_t series) {
    switch (series) {
        case 1:
            return WrappedSeries{&ControlRecord::voucherSeries, kVoucherWrap};
        case 2:
            return WrappedSeries{&ControlRecord::purchaseVoucherSeries, kVoucherWrap};
        case 3:
            return WrappedSeries{&ControlRecord::inventoryVoucherSeries, kVoucherWrap};
        case 5:
            return WrappedSeries{&ControlRecord::accountEventSeries, kVoucherWrap};
        case 6:
            return WrappedSeries{&ControlRecord::externalInvoiceSeries, kInvoiceWrap};
        case 7:
            return WrappedSeries{&ControlRecord::internalInvoiceSeries, kInvoiceWrap};
        case 11:
            return WrappedSeries{&ControlRecord::documentSeriesBT, kInvoiceWrap};
        case 12:
            return WrappedSeries{&ControlRecord::documentSeriesBX, kInvoiceWrap};
        default:
            return std::nullopt;
    }
}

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
    if (const std::optional<WrappedSeries> wrapped = wrappedSeries(series)) {
        result = stepWrapped(control.*wrapped->counter, step, wrapped->wrapAt);
    } else if (series == 8) {
        // Each till's batches start from its own thousand, so batch numbers of different
        // tills do not meet.
        if (control.cardBatchSeries == 0) {
            control.cardBatchSeries = static_cast<int32_t>(
                std::lround(platform::leadingDecimal(till.storeRecord.tillId.view()) * 1000));
        }
        result = stepWrapped(control.cardBatchSeries, step, kInvoiceWrap);
    } else if (series == 9) {
        // A new settlement batch opens after the last transaction of the previous one.
        if (step > 0 && control.batchRangeLast > 0) {
            control.batchRangeFirst = control.batchRangeLast + 1;
            control.batchRangeLast = 0;
        }
        result = control.batchRangeFirst;
    } else if (series == 10) {
        if (step >= 1) control.batchRangeLast = control.batchRangeFirst + step - 1;
        result = control.batchRangeLast;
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
