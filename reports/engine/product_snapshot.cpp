#include "reports/engine/product_snapshot.h"

#include <algorithm>
#include <span>

#include "core/record_files.h"
#include "core/record_reader.h"
#include "core/till.h"

namespace reports::engine {

ProductSnapshot::ProductSnapshot(core::Till& till) {
    const platform::File& indexFile = till.files.at(core::kItemIndexSlot);
    const auto entries = static_cast<int32_t>(indexFile.size() /
                                              static_cast<int64_t>(core::IndexEntryRecord::kSize));
    index_.reserve(static_cast<std::size_t>(std::max(entries, 0)));
    core::RecordReader<core::IndexEntryRecord> reader(indexFile, 1, entries);
    core::IndexEntryRecord entry;
    int32_t position = 0;
    while (reader.next(entry, position)) index_.push_back(entry);

    const platform::File& itemFile = till.files.at(core::kItemSlot);
    items_.resize(static_cast<std::size_t>(std::max<int64_t>(itemFile.size(), 0)));
    items_.resize(itemFile.readAt(0, items_));
}

std::optional<products::ProductRecord> ProductSnapshot::find(std::string_view code) const {
    const platform::FixedString<13> wanted(code);
    const auto at = std::lower_bound(index_.begin(), index_.end(), wanted,
                                     [](const core::IndexEntryRecord& e,
                                        const platform::FixedString<13>& k) { return e.key < k; });
    if (at == index_.end() || at->key != wanted || at->recordNumber < 1) return std::nullopt;
    const std::size_t offset =
        static_cast<std::size_t>(at->recordNumber - 1) * products::ProductRecord::kSize;
    if (offset + products::ProductRecord::kSize > items_.size()) return std::nullopt;
    products::ProductRecord product;
    platform::decodeRecordInto(std::span(items_.data() + offset, products::ProductRecord::kSize),
                               product);
    return product;
}

}  // namespace reports::engine
