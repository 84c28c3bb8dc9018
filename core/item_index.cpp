#include "core/item_index.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/number_series.h"
#include "core/record_files.h"

namespace core {

namespace {

constexpr int64_t kEntrySize = IndexEntryRecord::kSize;
// Entries moved per read and write when an insertion shifts the tail: about one megabyte.
constexpr int64_t kShiftBlockEntries = (1 << 20) / kEntrySize;
// What the update counter carries while the item index is being rewritten.
constexpr int32_t kItemIndexRewrite = 7;

IndexEntryRecord readEntry(const platform::File& index, int32_t position) {
    auto entry = readRecord<IndexEntryRecord>(index, position);
    if (!entry) throw std::runtime_error(index.path() + ": indeksin tietue puuttuu");
    return *entry;
}

// Moves entries from..last one place up, starting from the end so that nothing is overwritten
// before it has been moved.
void shiftUp(platform::File& index, int32_t from, int32_t last) {
    if (last < from) return;
    std::vector<char> block(static_cast<std::size_t>(
        std::min<int64_t>(kShiftBlockEntries, int64_t{last} - from + 1) * kEntrySize));
    int64_t end = last;
    while (end >= from) {
        const int64_t first = std::max<int64_t>(from, end - kShiftBlockEntries + 1);
        const std::span<char> bytes(block.data(),
                                    static_cast<std::size_t>((end - first + 1) * kEntrySize));
        if (index.readAt((first - 1) * kEntrySize, bytes) != bytes.size()) {
            throw std::runtime_error(index.path() + ": indeksi lyheni kesken siirron");
        }
        index.writeAt(first * kEntrySize, bytes);
        end = first - 1;
    }
}

// An index entry pointing past the item file is a broken index, not a missing item.
template <platform::Record T>
void readItem(const platform::File& items, int32_t recordNumber, T& into) {
    auto record = readRecord<T>(items, recordNumber);
    if (!record) {
        throw std::runtime_error(items.path() +
                                 ": nimikehakemisto viittaa puuttuvaan tietueeseen " +
                                 std::to_string(recordNumber));
    }
    into = *record;
}

// Reads the found item into the record its key calls for.
void loadFoundItem(Till& till, FoundItem& found) {
    const platform::File& items = till.files.at(kItemSlot);
    if (users::isPersonKey(found.entry.key.view())) {
        readItem(items, found.recordNumber, found.person.emplace());
    } else {
        readItem(items, found.recordNumber, found.product.emplace());
    }
}

}  // namespace

int32_t indexEntryCount(const platform::File& index) {
    return recordCount(index, kEntrySize);
}

int32_t searchIndex(const platform::File& index, const platform::FixedString<13>& key,
                    IndexEntryRecord& lastRead) {
    int32_t lo = 1;
    int32_t hi = indexEntryCount(index);
    while (hi >= lo) {
        const int32_t mid = lo + (hi - lo) / 2;
        lastRead = readEntry(index, mid);
        if (lastRead.key == key) return mid;
        if (lastRead.key < key) {
            lo = mid + 1;
        } else {
            hi = mid - 1;
        }
    }
    return 0;
}

int32_t indexPositionAfter(const platform::File& index, const platform::FixedString<13>& key) {
    int32_t lo = 1;
    int32_t hi = indexEntryCount(index);
    while (hi >= lo) {
        const int32_t mid = lo + (hi - lo) / 2;
        if (readEntry(index, mid).key <= key) {
            lo = mid + 1;
        } else {
            hi = mid - 1;
        }
    }
    return lo;
}

void insertIndexEntry(platform::File& index, const IndexEntryRecord& entry) {
    const int32_t count = indexEntryCount(index);
    // A new entry goes behind its equals.
    const int32_t position = indexPositionAfter(index, entry.key);
    shiftUp(index, position, count);
    writeRecord(index, position, entry);
}

int32_t searchItemIndex(Till& till, std::string_view code, IndexEntryRecord& entry) {
    const platform::FixedString<13> key(code);
    for (int pass = 1; pass <= 2; ++pass) {
        if (pass == 2) {
            // Inside the bracket this till is the only writer: a second look finds nothing new.
            if (till.writeModeDepth != 0) break;
            refreshReadSet(till);
        }
        if (searchIndex(till.files.at(kItemIndexSlot), key, entry) > 0) return entry.recordNumber;
    }
    return 0;
}

FoundItem findItemByCode(Till& till, std::string_view code) {
    FoundItem found;
    found.recordNumber = searchItemIndex(till, code, found.entry);
    if (found.found()) loadFoundItem(till, found);
    return found;
}

int32_t holdFoundItem(Till& till, const FoundItem& found) {
    till.indexEntry = found.entry;
    if (!found.found()) {
        till.itemFoundState = 0;
        till.currentProduct = platform::zeroFilledRecord<products::ProductRecord>();
        till.currentPerson = platform::zeroFilledRecord<users::PersonRecord>();
        return 0;
    }
    if (found.person) till.currentPerson = *found.person;
    if (found.product) till.currentProduct = *found.product;
    till.itemFoundState = 1;
    return found.recordNumber;
}

void insertItemIndexEntry(Till& till, std::string_view key, int32_t recordNumber) {
    IndexEntryRecord entry;
    entry.key = key;
    entry.recordNumber = recordNumber;
    entry.flag = " ";
    adjustUpdateCounter(till, kItemIndexRewrite);
    insertIndexEntry(till.files.at(kItemIndexSlot), entry);
    adjustUpdateCounter(till, -kItemIndexRewrite);
}

}  // namespace core
