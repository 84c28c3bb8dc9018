#pragma once
// The stock of every product at the end of a day, found for a whole run by one walk down the
// journal: each product's chain is stepped where its records lie, so that the records are read in
// the order they stand, not a chain at a time across the journal. It gives exactly what a walk of
// each product's own chain gives (findStockAsOfDate), damaged chains included. As the walk only
// goes down the journal, it reads the records a block at a time into a small room of its own
// rather than into the room that holds the period's journal: a year's walk would take fresh
// pages for the whole journal, which the system clears first, to look at each record once.

#include <cstdint>
#include <vector>

#include "platform/currency.h"

namespace core {
struct LogRecord;
}

namespace platform {
class File;
}

namespace products {
struct ProductRecord;
}

namespace reports::engine {

class PeriodJournal;
class ProductSnapshot;

class StocksAtDay {
  public:
    // The walks of every product of `snapshot` whose chain starts within the journal's first
    // `journalRecords` records, back to the end of `day`.
    void walk(const ProductSnapshot& snapshot, const platform::File& journal,
              int32_t journalRecords, int32_t day);

    // The stock and average price at the end of the day into `product`, the product of item file
    // record `record` with the stock it had before, and the last record the walk read into
    // `lastRead` (empty but for the chain's start where it read none), as findStockAsOfDate
    // leaves them. False, and both as they were, where the walk did not cover the product: its
    // chain starts elsewhere than the record's did, or past the journal.
    bool take(int32_t record, const PeriodJournal& journal, products::ProductRecord& product,
              core::LogRecord& lastRead) const;

  private:
    enum class Outcome : uint8_t { notWalked, kept, stepped, damaged };
    struct Walked {
        int32_t startLink = 0;
        // The number of the last record read; 0 for none.
        int32_t lastRead = 0;
        platform::Currency quantity;
        platform::Currency averagePrice;
        Outcome outcome = Outcome::notWalked;
    };

    class RecordsDownward;

    // Steps the products waiting at record `number` of the journal; those that go on wait at the
    // record their chain leads to. How many ended.
    int32_t stepAt(int32_t number, RecordsDownward& journal, double until);

    std::vector<Walked> walked_;
    // By journal record, the first product (by item file record) whose walk reads it next; by
    // item file record, the next product waiting at the same journal record.
    std::vector<int32_t> waitingAt_;
    std::vector<int32_t> nextWaiting_;
};

}  // namespace reports::engine
