#include "reports/engine/key_aggregation_stock.h"

#include "core/log_record.h"
#include "platform/record_codec.h"
#include "products/product_record.h"
#include "reports/engine/period_journal.h"
#include "reports/engine/product_snapshot.h"

namespace reports::engine {

namespace {

// The last moment of a day, as every date limit of the reports takes it.
constexpr double kLastMomentOfDay = 0.99999;

}  // namespace

void StocksAtDay::walk(const ProductSnapshot& snapshot, const PeriodJournal& journal,
                       int32_t journalRecords, int32_t day) {
    const int32_t products = snapshot.recordCount();
    walked_.assign(static_cast<std::size_t>(products) + 1, Walked{});
    nextWaiting_.assign(static_cast<std::size_t>(products) + 1, 0);
    waitingAt_.assign(static_cast<std::size_t>(journalRecords > 0 ? journalRecords : 0) + 1, 0);
    int32_t pending = 0;
    int32_t highest = 0;
    for (int32_t record = 1; record <= products; ++record) {
        const auto bytes = snapshot.recordBytes(record);
        if (bytes.empty()) continue;
        const auto link = platform::decodeField<&products::ProductRecord::lastLogRecord>(bytes);
        Walked& product = walked_[static_cast<std::size_t>(record)];
        product.startLink = link;
        // A chain that starts past the journal is left to the product's own walk.
        if (link > journalRecords) continue;
        product.outcome = Outcome::kept;
        if (link < 1) continue;
        nextWaiting_[static_cast<std::size_t>(record)] = waitingAt_[static_cast<std::size_t>(link)];
        waitingAt_[static_cast<std::size_t>(link)] = record;
        ++pending;
        if (link > highest) highest = link;
    }
    const double until = day + kLastMomentOfDay;
    for (int32_t number = highest; number > 0 && pending > 0; --number) {
        if (waitingAt_[static_cast<std::size_t>(number)] != 0)
            pending -= stepAt(number, journal, until);
    }
}

int32_t StocksAtDay::stepAt(int32_t number, const PeriodJournal& journal, double until) {
    core::LogRecord line;
    const bool read = journal.readFields<&core::LogRecord::recordType, &core::LogRecord::eventTime,
                                         &core::LogRecord::amount4, &core::LogRecord::amount5,
                                         &core::LogRecord::productChainLink>(number, line);
    int32_t ended = 0;
    int32_t waiting = waitingAt_[static_cast<std::size_t>(number)];
    while (waiting != 0) {
        const int32_t product = waiting;
        waiting = nextWaiting_[static_cast<std::size_t>(product)];
        Walked& walk = walked_[static_cast<std::size_t>(product)];
        ++ended;
        if (!read) {
            walk.outcome = Outcome::damaged;
            continue;
        }
        walk.lastRead = number;
        if (line.eventTime < until) continue;
        const int32_t next = line.productChainLink;
        // A link that does not lead back is a damaged chain.
        if (next >= number) {
            walk.outcome = Outcome::damaged;
            continue;
        }
        if (line.type() != core::LogRecordType::ItemChanged) {
            walk.quantity = line.amount4;
            walk.averagePrice = line.amount5;
            walk.outcome = Outcome::stepped;
        }
        if (next < 1) continue;
        nextWaiting_[static_cast<std::size_t>(product)] =
            waitingAt_[static_cast<std::size_t>(next)];
        waitingAt_[static_cast<std::size_t>(next)] = product;
        --ended;
    }
    return ended;
}

bool StocksAtDay::take(int32_t record, const PeriodJournal& journal,
                       products::ProductRecord& product, core::LogRecord& lastRead) const {
    if (record < 1 || static_cast<std::size_t>(record) >= walked_.size()) return false;
    const Walked& walk = walked_[static_cast<std::size_t>(record)];
    if (walk.outcome == Outcome::notWalked || walk.startLink != product.lastLogRecord) return false;
    core::LogRecord last;
    last.productChainLink = product.lastLogRecord;
    if (walk.lastRead > 0 && !journal.read(walk.lastRead, last)) return false;
    lastRead = last;
    switch (walk.outcome) {
        case Outcome::stepped:
            product.stockQuantity = walk.quantity;
            product.averagePrice = walk.averagePrice;
            break;
        case Outcome::damaged:
            product.stockQuantity = platform::Currency{};
            product.averagePrice = platform::Currency{};
            break;
        default:
            break;
    }
    return true;
}

}  // namespace reports::engine
