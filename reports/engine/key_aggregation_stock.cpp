/*
 * Finds stock and average price at a day's end by stepping many product chains together from high
 * journal numbers to low. The walk first files products under the journal record their chain
 * starts at, in linked lists threaded through two index arrays where 0 ends a list. It then visits
 * the numbers in descending order, and each step either ends a product's chain or files the
 * product under a lower number. Results stay in walked_ until the next walk, so a walk has to come
 * before any take, which matches a product to its result by record number and chain start.
 */
#include "reports/engine/key_aggregation_stock.h"

#include <algorithm>
#include <span>

#include "core/log_record.h"
#include "platform/file.h"
#include "platform/huge_page_memory.h"
#include "platform/record_codec.h"
#include "products/product_record.h"
#include "reports/engine/period_journal.h"
#include "reports/engine/product_snapshot.h"

namespace reports::engine {

namespace {

// The last moment of a day, as every date limit of the reports takes it.
constexpr double kLastMomentOfDay = 0.99999;
// Records per read going down the journal.
constexpr int32_t kDownwardBlockRecords = 4096;

}  // namespace

// Journal records by number, read a block at a time into one small room: a number asked for that
// the block lacks brings in the block that ends at it, as the walk asks for ever lower numbers.
class StocksAtDay::RecordsDownward {
  public:
    explicit RecordsDownward(const platform::File& journal)
        : journal_(journal),
          block_(static_cast<std::size_t>(kDownwardBlockRecords) * core::LogRecord::kSize) {}

    // The stored bytes of record `number`; none for a number the journal does not hold.
    std::span<const char> bytesOf(int32_t number) {
        // A second check is needed because a short read can leave the wanted record out of the
        // block. The returned bytes point into the block and are overwritten by the next fill, so
        // they must be decoded before another number is asked for.
        if (!holds(number)) fill(number);
        if (!holds(number)) return {};
        return std::span<const char>(block_).subspan(
            static_cast<std::size_t>(number - first_) * core::LogRecord::kSize,
            core::LogRecord::kSize);
    }

  private:
    bool holds(int32_t number) const { return number >= first_ && number < first_ + held_; }

    void fill(int32_t number) {
        // Emptied first, so that a number below 1 leaves nothing held.
        held_ = 0;
        if (number < 1) return;
        // The wanted number becomes the block's last record: 10000 loads 5905 to 10000, and the
        // next miss, 5904, loads 1809 to 5904. Number 100 loads just 1 to 100.
        first_ = std::max(1, number - kDownwardBlockRecords + 1);
        const auto bytes = static_cast<std::size_t>(number - first_ + 1) * core::LogRecord::kSize;
        const std::size_t read =
            journal_.readAt(static_cast<int64_t>(first_ - 1) * core::LogRecord::kSize,
                            std::span<char>(block_).first(bytes));
        // The division drops a record that was read only in part.
        held_ = static_cast<int32_t>(read / core::LogRecord::kSize);
    }

    const platform::File& journal_;
    platform::HugePageVector<char> block_;
    int32_t first_ = 0;
    int32_t held_ = 0;
};

void StocksAtDay::walk(const ProductSnapshot& snapshot, const platform::File& journal,
                       int32_t journalRecords, int32_t day) {
    const int32_t products = snapshot.recordCount();
    // One entry more than there are products, as record numbers start at 1 and 0 means none.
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
        // Kept even for a chain that is not walked; take compares it with the product's link.
        product.startLink = link;
        // A chain that starts past the journal is left to the product's own walk.
        if (link > journalRecords) continue;
        product.outcome = Outcome::kept;
        if (link < 1) continue;
        // Puts the product at the head of its record's list. If products 3 and 7 both start at
        // record 50, the list ends up as 7, 3, 0.
        nextWaiting_[static_cast<std::size_t>(record)] = waitingAt_[static_cast<std::size_t>(link)];
        waitingAt_[static_cast<std::size_t>(link)] = record;
        ++pending;
        if (link > highest) highest = link;
    }
    const double until = day + kLastMomentOfDay;
    RecordsDownward records(journal);
    // Stops as soon as no chain is pending, so the older part of the journal is not read when the
    // chains end early.
    for (int32_t number = highest; number > 0 && pending > 0; --number) {
        if (waitingAt_[static_cast<std::size_t>(number)] != 0)
            pending -= stepAt(number, records, until);
    }
}

int32_t StocksAtDay::stepAt(int32_t number, RecordsDownward& journal, double until) {
    // Only the fields a step looks at are decoded.
    core::LogRecord line;
    const std::span<const char> bytes = journal.bytesOf(number);
    const bool read = !bytes.empty();
    if (read) {
        line.recordType = platform::decodeField<&core::LogRecord::recordType>(bytes);
        line.eventTime = platform::decodeField<&core::LogRecord::eventTime>(bytes);
        line.amount4 = platform::decodeField<&core::LogRecord::amount4>(bytes);
        line.amount5 = platform::decodeField<&core::LogRecord::amount5>(bytes);
        line.productChainLink = platform::decodeField<&core::LogRecord::productChainLink>(bytes);
    }
    int32_t ended = 0;
    int32_t waiting = waitingAt_[static_cast<std::size_t>(number)];
    while (waiting != 0) {
        const int32_t product = waiting;
        // The successor is fetched before anything else, because refiling the product further down
        // overwrites its nextWaiting_ entry.
        waiting = nextWaiting_[static_cast<std::size_t>(product)];
        Walked& walk = walked_[static_cast<std::size_t>(product)];
        ++ended;
        if (!read) {
            // Amounts from earlier steps may remain in the entry, but take ignores them for this
            // outcome. lastRead still names the record before the unreadable one.
            walk.outcome = Outcome::damaged;
            continue;
        }
        walk.lastRead = number;
        // A record from within the day or before ends the chain, and its own amounts are not used.
        // For day 100 and a chain of records 50, 20 and 8 at times 103, 101.5 and 99, the result
        // is the amounts of record 20, and lastRead is 8.
        if (line.eventTime < until) continue;
        // Links must strictly fall: this ends the walk even on a looped chain, and keeps the
        // product from being filed under a number already passed or outside waitingAt_.
        const int32_t next = line.productChainLink;
        // A link that does not lead back is a damaged chain.
        if (next >= number) {
            walk.outcome = Outcome::damaged;
            continue;
        }
        // Each later step overwrites the amounts, so the lowest record past the day decides. An
        // ItemChanged record is passed through without touching them.
        if (line.type() != core::LogRecordType::ItemChanged) {
            walk.quantity = line.amount4;
            walk.averagePrice = line.amount5;
            walk.outcome = Outcome::stepped;
        }
        if (next < 1) continue;
        nextWaiting_[static_cast<std::size_t>(product)] =
            waitingAt_[static_cast<std::size_t>(next)];
        waitingAt_[static_cast<std::size_t>(next)] = product;
        // The product goes on, so its count as ended is taken back and pending stays right.
        --ended;
    }
    return ended;
}

bool StocksAtDay::take(int32_t record, const PeriodJournal& journal,
                       products::ProductRecord& product, core::LogRecord& lastRead) const {
    if (record < 1 || static_cast<std::size_t>(record) >= walked_.size()) return false;
    const Walked& walk = walked_[static_cast<std::size_t>(record)];
    // A differing start link means the result belongs to another chain than the product now has.
    if (walk.outcome == Outcome::notWalked || walk.startLink != product.lastLogRecord) return false;
    core::LogRecord last;
    last.productChainLink = product.lastLogRecord;
    // Read into a local first, so that a failed read leaves the caller's product and lastRead
    // untouched.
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
        // For a kept outcome the product's present stock already holds at the day's end.
        default:
            break;
    }
    return true;
}

}  // namespace reports::engine
