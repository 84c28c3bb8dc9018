#pragma once
// The products as they stand, taken whole at the start of a pass that looks up a product for
// every line: one read of the item index DALMO.001 and one of the item file DALMO.002, in place of
// a search on disk per line. A product created by another till meanwhile is not seen. The item
// file is read into room of the snapshot's own, never seen where its pages lie: another till may
// cut it short (a purge, a repair) while the snapshot is held, and a page cut off under a mapping
// kills the till that reads it.
//
// What was taken is kept for the next pass of the same till while both files are the versions it
// was taken from (platform::fileVersion): every till writes the product files in place, so a
// change by any of them gives the file another time of change, and a file put in their place is
// another file. A version that was not yet settled when it was taken (a change in the same step
// of the file times could still follow unseen), or files whose changes the write bracket holds
// back, are taken afresh the next time.

#include <cstdint>
#include <optional>
#include <span>

#include "platform/file_time.h"
#include "platform/huge_page_memory.h"
#include "platform/record_codec.h"
#include "products/product_record.h"
#include "reports/engine/fixed_key_map.h"

namespace core {
struct Till;
}

namespace reports::engine {

class ProductSnapshot {
  public:
    // Empty until read.
    ProductSnapshot() = default;

    // Loads the register in place of what was loaded before, unless what was loaded is of the
    // files as they stand; the tables keep their room. True when the files were read.
    bool load(core::Till& till);
    // The same, the files looked at `seenAtNanoseconds` of the wall clock (taken before the look).
    bool load(core::Till& till, int64_t seenAtNanoseconds);

    // The stored bytes of the product whose code is `code`, to be decoded whole or a field or
    // two at a time; empty for a code the index lacks or a record the item file lacks.
    std::span<const char> storedBytes(const platform::FixedString<13>& code) const;
    // The same product decoded into `product`; false, and `product` as it was, where there are
    // no bytes.
    bool read(const platform::FixedString<13>& code, products::ProductRecord& product) const;
    // The product of record `number` (from 1) of the item file, as an index entry names it, for a
    // pass over the index in its order: no look-up of the code, which would wait on the memory
    // for every product. False, and `product` as it was, for a record the item file lacks.
    bool readRecord(int32_t number, products::ProductRecord& product) const;

    // The stored bytes of record `number` (from 1) of the item file; empty for a record it lacks.
    std::span<const char> recordBytes(int32_t number) const;
    // The item file's record (from 1) of the product whose code is `code`, for a pass that keeps
    // what it knows of each product in flat arrays by record: 0 where storedBytes gives no bytes.
    int32_t recordOf(const platform::FixedString<13>& code) const;
    // How many records the item file holds: every number recordOf gives is at most this.
    int32_t recordCount() const {
        return static_cast<int32_t>(items_.size() / products::ProductRecord::kSize);
    }
    // True when no code stands twice in the index. A code twice (damage) is found at its first
    // entry's record, so only then does an entry's own record answer for its code.
    bool codesUnique() const { return codesUnique_; }

    // Asks the processor, ahead of a look-up of `code`, for its place in the code table; and,
    // nearer to it (the place then at hand), for the product's bytes, or those of one field.
    [[gnu::always_inline]] void prefetchPlace(const platform::FixedString<13>& code) const {
        recordOfCode_.prefetch(code);
    }
    void prefetchBytes(const platform::FixedString<13>& code) const;
    void prefetchBytes(const platform::FixedString<13>& code, platform::StoredPlace field) const;

    // What a listing of lines takes of a product: its code, its name and when it last changed.
    struct NameEntry {
        double validFrom = 0;
        platform::FixedString<13> code;
        platform::FixedString<25> name;
    };
    // The entry of the product whose code is `code`, from a table of every record's entry made
    // from the item file in one pass when first asked after a load, so that a line reads one
    // small entry rather than fields scattered over the whole item file; none where storedBytes
    // gives no bytes.
    const NameEntry* nameEntry(const platform::FixedString<13>& code);
    // Asks the processor for that entry ahead of its look-up (its place in the code table at
    // hand).
    void prefetchNameEntry(const platform::FixedString<13>& code);

  private:
    // The versions of the item index and of the item file that the tables were taken from.
    struct Versions {
        platform::FileVersion index;
        platform::FileVersion items;
        bool operator==(const Versions&) const = default;
    };
    static std::optional<Versions> versionsOf(const platform::File& index,
                                              const platform::File& items);
    void loadIndex(const platform::File& indexFile);
    void loadItems(const platform::File& itemFile);
    void makeNameEntries();

    // Of a load that the next may keep; none when the next must read the files.
    std::optional<Versions> kept_;

    // The record number of every code of the index.
    FixedKeyMap<int32_t> recordOfCode_;
    // The item file as read; its room is kept from load to load.
    platform::HugePageVector<char> readItems_;
    std::span<const char> items_;
    platform::HugePageVector<NameEntry> nameEntries_;
    bool nameEntriesMade_ = false;
    bool codesUnique_ = true;
};

}  // namespace reports::engine
