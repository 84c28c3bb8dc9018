#pragma once
// The item codes of a pass's journal lines numbered so that what the pass keeps of a code (its
// product's keys, the record of its totals) lies in flat arrays by that number rather than in a
// table searched once a line. A code the register holds takes its product's record in the item
// file (from 0), so that what the product pass found of that product lies under the same number;
// a code it lacks is numbered after them, in the order such codes first come. A line's number
// mostly comes from the line before it of the same product, which its chain link names: that
// line was met a moment ago, so its number is at hand where a search of a year's codes waits on
// the memory. A link to no line met, or to a line of another code (a damaged chain), falls back
// to the search, which every code's first line takes.

#include <cstddef>
#include <cstdint>

#include "core/log_record.h"
#include "platform/fixed_string.h"
#include "platform/huge_page_memory.h"
#include "reports/engine/fixed_key_map.h"

namespace reports::engine {

class ProductSnapshot;

class LineCodes {
  public:
    using Key = platform::FixedString<13>;

    // Numbers nothing until started.
    LineCodes() = default;
    // Forgets every code and starts afresh for lines of journal records `first` to `last` (from
    // 1): a line outside them is numbered by the search alone. Codes are searched in `products`,
    // which must stay loaded while the lines are numbered. The tables keep their room for the
    // next run, whose memory is then at hand rather than new pages the system clears first.
    void start(int32_t first, int32_t last, const ProductSnapshot& products);

    struct Numbered {
        int32_t number = 0;
        // True for the code's first line: the caller makes its entries of the number now.
        bool added = false;
    };
    // The number of the code of `line`, which is journal record `record`.
    Numbered number(int32_t record, const core::LogRecord& line);

    // Asks the processor, a few lines ahead, for where the number of `line` is found: the entry
    // of the line its chain link names.
    void prefetch(const core::LogRecord& line) const;
    // Then, once that entry is at hand, for where the code of `line` is searched when no line met
    // names it: a code's first line in the run.
    void prefetchSearch(const core::LogRecord& line) const;
    // Whether the line its chain link names has been met (its entry asked for by prefetch a
    // while before): only where it has not does numbering `line` search the register.
    bool linkMet(const core::LogRecord& line) const {
        const int32_t* const linked = entryOf(line.productChainLink);
        return linked != nullptr && *linked > 0;
    }

    // Every number given is below this.
    int32_t size() const { return static_cast<int32_t>(codes_.size()); }
    const Key& code(int32_t number) const { return codes_[static_cast<std::size_t>(number)]; }
    // The item file's record (from 1) of the product of a code numbered by it; 0 for a code the
    // register lacks.
    int32_t productRecord(int32_t number) const {
        return number < registerRecords_ ? number + 1 : 0;
    }

  private:
    // The entry of journal record `record` in the numbers of the lines met; none outside.
    int32_t* entryOf(int32_t record);
    const int32_t* entryOf(int32_t record) const;
    Numbered searched(const Key& code);
    Numbered numberedApart(const Key& code);

    int32_t first_ = 1;
    const ProductSnapshot* products_ = nullptr;
    int32_t registerRecords_ = 0;
    // Of each record from first_: its code's number + 1, or 0 for a record not met.
    platform::HugePageVector<int32_t> numberOfRecord_;
    // The code of each number; of a register's record, whether a line has named it yet.
    platform::HugePageVector<Key> codes_;
    platform::HugePageVector<uint8_t> met_;
    // The codes numbered after the register's records.
    FixedKeyMap<int32_t> apart_;
};

}  // namespace reports::engine
