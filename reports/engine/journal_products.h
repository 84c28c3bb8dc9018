#pragma once
// The products of a journal listing's lines, found in memory: the register as the run found it
// (the engine's snapshot, read once at the start of the listing) and the earlier versions of
// DALMO.003, read whole when a line first needs one. A year's journal names each product many
// times; it is searched on disk once in the run, not once a line.

#include <cstdint>
#include <optional>
#include <span>

#include "core/log_record.h"
#include "platform/fixed_string.h"
#include "platform/huge_page_memory.h"
#include "products/product_record.h"
#include "products/product_versions.h"
#include "reports/engine/product_snapshot.h"

namespace core {
struct Till;
}

namespace reports::engine {

class JournalProducts {
  public:
    // Reads the register into the engine's snapshot.
    explicit JournalProducts(core::Till& till);

    // The current record of the product of `code` into `product`; false, with `product` as it
    // was, when the register lacks the code.
    bool current(const platform::FixedString<13>& code, products::ProductRecord& product) const;
    // Only the name of that product into `name`, all a line of some listings takes of it; false,
    // with `name` as it was, when the register lacks the code.
    bool currentName(const platform::FixedString<13>& code, platform::FixedString<25>& name) const;

    // What loadProductForLogRecord gives for journalLogRecord, into journalProduct: the version
    // valid at the line's time, the current one for lines before the history began or while
    // historyLookupOff is 1, and for a code the register lacks its empty product, the code told
    // once in the run.
    void loadForLogRecord(core::Till& till);
    // The same rule for `line` into `product`, the caller's own buffers.
    void loadForLine(core::Till& till, const core::LogRecord& line,
                     products::ProductRecord& product);
    // Of that product only the code and the name, all a listing of lines prints of it, into
    // `product`: its other fields are left as they were, unless the line needs an earlier
    // version, which is read whole.
    void loadNameForLine(core::Till& till, const core::LogRecord& line,
                         products::ProductRecord& product);
    // The same with the register's entry of the line's code already found (null for a code the
    // register lacks), for a pass that finds each code's entry once.
    void loadNameForLine(core::Till& till, const core::LogRecord& line,
                         products::ProductRecord& product, const ProductSnapshot::NameEntry* entry);
    // That entry of `code`; null when the register lacks it.
    const ProductSnapshot::NameEntry* nameEntry(const platform::FixedString<13>& code) const;
    // For forEachSelectedLine's look-ahead: what loadForLogRecord will read for a line that many
    // places on (the product, and the earlier version a walk will reach first), or only the
    // product's name, as currentName reads it.
    void prefetch(const core::LogRecord& line, int distance);
    void prefetchName(const core::LogRecord& line, int distance) const;

    // The versions around the change made at `eventTime`: walking back from `current` while the
    // version in hand became valid at or after that time and has an earlier one. `reached` is
    // the version before the change and `newer` the one the change made (both `current` when
    // it has no history).
    products::VersionStep aroundChange(const products::ProductRecord& current, double eventTime);

  private:
    std::optional<products::ProductRecord> version(int32_t number);
    std::optional<std::span<const char>> versionBytes(int32_t number);
    // True when loadForLogRecord walks back from the current version `bytes` for `line`.
    bool walksBack(const core::LogRecord& line, std::span<const char> bytes) const;
    // The same by when the product last changed.
    bool walksBack(const core::LogRecord& line, double validFrom) const;
    int32_t versionCount();

    core::Till& till_;
    ProductSnapshot& snapshot_;
    bool versionsRead_ = false;
    platform::HugePageVector<char> versions_;
};

}  // namespace reports::engine
