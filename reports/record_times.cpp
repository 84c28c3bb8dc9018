#include "reports/record_times.h"

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/journal_reader.h"
#include "core/log_record.h"
#include "platform/text.h"

namespace reports {

namespace {

struct Timed {
    int32_t number = 0;
    double time = 0;
    bool possible = false;
};

// The time of the first record from `from` on that can be, and of the one after it.
struct Ahead {
    std::optional<double> next;
    std::optional<double> afterNext;
};

Ahead aheadOf(const std::vector<Timed>& records, std::size_t from) {
    Ahead ahead;
    for (std::size_t i = from; i < records.size(); ++i) {
        if (!records[i].possible) continue;
        if (!ahead.next) {
            ahead.next = records[i].time;
        } else {
            ahead.afterNext = records[i].time;
            break;
        }
    }
    return ahead;
}

// Earlier than the last time in step, while the next record keeps the order with that one; or
// later than the next record, while that one keeps the order with the last (or, at the start,
// with the record after it).
bool outOfStep(double time, std::optional<double> last, const Ahead& ahead) {
    const auto& next = ahead.next;
    if (last && time < *last && (!next || *last <= *next)) return true;
    if (!next || time <= *next) return false;
    if (last) return *last <= *next;
    return !ahead.afterNext || time > *ahead.afterNext;
}

// One till's records in journal order, the first of them (when `seeded`) the record before the
// stretch, a neighbour only.
void judgeTill(const std::vector<Timed>& records, bool seeded, std::set<int32_t>& out) {
    std::optional<double> last;
    for (std::size_t i = 0; i < records.size(); ++i) {
        const Timed& record = records[i];
        const bool neighbourOnly = seeded && i == 0;
        if (!record.possible) {
            if (!neighbourOnly) out.insert(record.number);
            continue;
        }
        if (outOfStep(record.time, last, aheadOf(records, i + 1))) {
            if (!neighbourOnly) out.insert(record.number);
            continue;
        }
        last = record.time;
    }
}

}  // namespace

std::set<int32_t> recordsOutOfStep(const platform::File& journal, int32_t first, int32_t last,
                                   double now) {
    std::map<std::string, std::vector<Timed>> tills;
    const int32_t from = std::max(first - 1, 1);
    core::JournalReader reader(journal, from, last);
    core::LogRecord record;
    int32_t number = 0;
    std::optional<std::string> seededTill;
    while (reader.next(record, number)) {
        const std::string till = platform::upperCase(std::string(record.tillId.view()));
        if (number < first) seededTill = till;
        tills[till].push_back(
            {number, record.eventTime, core::isPossibleTime(record.eventTime, now)});
    }
    std::set<int32_t> out;
    for (const auto& [till, records] : tills) judgeTill(records, seededTill == till, out);
    return out;
}

}  // namespace reports
