#pragma once
// The cash settlement of a till, "KASSATILITYS": 38-column lines composed into the report
// window's hidden list raplistc, which the caller prints (the day close) or copies into the
// report text (a reprint). Nothing is printed and no data file is written here.
//
// The day close covers the journal since the till's day began, as the day marker DALMO.<till>@
// names it, with the selection pass of its own; a reprint covers the voucher chosen in the voucher
// chooser or the report window's period, from the totals the report's selection pass has just
// built. Either run leaves ReportsState::dayTotals as its sections changed them and the account
// table as the bookkeeping form posted it, for the settlement file written next.

#include <cstdint>
#include <optional>
#include <string>

namespace core {
struct Till;
}

namespace dayclose {

inline constexpr int16_t kDayCloseSettlement = 0;
inline constexpr int16_t kReprintSettlement = -1;

// True when the settlement was composed. False when the day close finds no usable day marker (a
// message has named it) or the user cancelled the reprint's breakdown: the list is then empty and
// nothing may be printed or written from it. The day close itself cannot be cancelled.
[[nodiscard]] bool composeCashSettlement(core::Till& till, int16_t mode);

// The journal a day close's settlement covered: the records after `start`, the day marker's
// count, up to `end`, the journal's count when its selection began.
struct SettledDay {
    int32_t start = 0;
    int32_t end = 0;
    // The content of the bookkeeping entry file, at the detail level that writes one.
    std::optional<std::string> bookkeepingEntries;
};
// The day close's settlement, as composeCashSettlement in its day-close mode; nullopt where that
// gives false.
std::optional<SettledDay> composeDayCloseSettlement(core::Till& till);

// The settlement's line under its heading naming the till and the time its day begun at record
// `start` began: that of the day's first record, or now for a journal with no record at all.
std::string dayBegunLine(core::Till& till, int32_t start);

// The journal record count at which the till's day began, as its day marker holds it; nullopt
// when the marker is missing or does not hold a whole number from 0 to the journal's count.
std::optional<int32_t> dayStartRecord(core::Till& till);

}  // namespace dayclose
