/*
 * Recognises a log record that was a till's marked day close and has had at most one field
 * overwritten, and reads back the day start it holds. The three functions share one range test: a
 * day start lies from 0 up to, but not including, the record's own number. The shape test can pass
 * with that very field broken, so the start is handed out as an optional.
 */
#include "core/day_closed_mark_remains.h"

#include <algorithm>
#include <array>

#include "core/till_marker.h"

namespace core {

namespace {

bool blankOrZeroText(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c == ' '; }) ||
           std::all_of(text.begin(), text.end(), [](char c) { return c == '\0'; });
}

bool dayStartFits(const LogRecord& record, int32_t number) {
    return record.extra >= 0 && record.extra < number;
}

}  // namespace

bool hasDayClosedMarkRemains(const LogRecord& record, int32_t number) {
    const platform::Currency zero;
    // One entry a field, as the user log writes a day's last log-out; the user is named twice,
    // in the line number too, and either written over fails the one entry.
    const std::array fits = {
        record.type() == LogRecordType::SystemClosed,
        !record.userCode.isBlank() && record.lineNumber.view() == record.userCode.view(),
        record.keyRecordNumber == 0,
        record.amount1 == zero,
        record.amount2 == zero,
        record.amount3 == zero,
        record.amount4 == zero,
        record.amount5 == zero,
        record.attribute == kDayClosedMark,
        record.productChainLink >= 0 && record.productChainLink < number,
        blankOrZeroText(record.documentText.view()),
        record.accountEventKind == 0,
        record.link == 0,
        dayStartFits(record, number),
    };
    // With number 50, extra 40 and an overwritten attribute there is one misfit, and the start
    // above 0 still shows the mark. With attribute 0 and extra 0 there is also one misfit, but
    // nothing shows a close, so it fails.
    const auto misfits = std::count(fits.begin(), fits.end(), false);
    const bool markShown =
        record.attribute == kDayClosedMark || (dayStartFits(record, number) && record.extra > 0);
    return misfits <= 1 && markShown;
}

bool dayClosedMarkFitsItsPlace(const LogRecord& record, int32_t number) {
    return record.productChainLink < number && dayStartFits(record, number);
}

std::optional<int32_t> remainingClosedDayStart(const LogRecord& record, int32_t number) {
    if (!dayStartFits(record, number)) return std::nullopt;
    return record.extra;
}

}  // namespace core
