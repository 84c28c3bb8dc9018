#include "reports/engine/product_snapshot.h"

#include <algorithm>
#include <span>

#include "core/file_table.h"
#include "core/record_files.h"
#include "core/record_reader.h"
#include "core/till.h"
#include "platform/prefetch.h"

namespace reports::engine {

void ProductSnapshot::load(core::Till& till) {
    load(till.files.at(core::kItemIndexSlot), till.files.at(core::kItemSlot));
}

void ProductSnapshot::load(const platform::File& indexFile, const platform::File& itemFile) {
    recordOfCode_.clear();
    core::RecordReader<core::IndexEntryRecord> reader(
        indexFile, 1, core::recordCount(indexFile, core::IndexEntryRecord::kSize));
    core::IndexEntryRecord entry;
    int32_t position = 0;
    while (reader.next(entry, position)) recordOfCode_.emplace(entry.key, entry.recordNumber);

    items_.resize(static_cast<std::size_t>(std::max<int64_t>(itemFile.size(), 0)));
    items_.resize(itemFile.readAt(0, items_));
}

std::span<const char> ProductSnapshot::storedBytes(const platform::FixedString<13>& code) const {
    const int32_t* const recordNumber = recordOfCode_.find(code);
    if (recordNumber == nullptr || *recordNumber < 1) return {};
    const std::size_t offset =
        static_cast<std::size_t>(*recordNumber - 1) * products::ProductRecord::kSize;
    if (offset + products::ProductRecord::kSize > items_.size()) return {};
    return std::span(items_.data() + offset, products::ProductRecord::kSize);
}

void ProductSnapshot::prefetchBytes(const platform::FixedString<13>& code) const {
    prefetchBytes(code, {0, products::ProductRecord::kSize});
}

void ProductSnapshot::prefetchBytes(const platform::FixedString<13>& code,
                                    platform::StoredPlace field) const {
    const auto bytes = storedBytes(code);
    if (bytes.empty()) return;
    platform::prefetchMemory(bytes.subspan(field.offset, field.size));
}

bool ProductSnapshot::read(const platform::FixedString<13>& code,
                           products::ProductRecord& product) const {
    const auto bytes = storedBytes(code);
    if (bytes.empty()) return false;
    platform::decodeRecordInto(bytes, product);
    return true;
}

}  // namespace reports::engine
