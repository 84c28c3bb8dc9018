/*
 * Numbers item codes by trying the entry of the chain-linked line first and searching the register
 * when that fails. Each answer is noted under its journal record, where later lines linking to it
 * find it. Register codes take their product's record less one; the others extend codes_ past the
 * register's part.
 */
#include "reports/engine/line_codes.h"

#include <algorithm>

#include "reports/engine/product_snapshot.h"

namespace reports::engine {

void LineCodes::start(int32_t first, int32_t last, const ProductSnapshot& products) {
    first_ = std::max(first, 1);
    products_ = &products;
    registerRecords_ = products.recordCount();
    // Both ends count: records 100 to 111 need 12 entries, and a last record before first_ leaves
    // none.
    numberOfRecord_.assign(static_cast<std::size_t>(std::max(last - first_ + 1, 0)), 0);
    const auto records = static_cast<std::size_t>(registerRecords_);
    codes_.assign(records, Key{});
    met_.assign(records, 0);
    apart_.clear();
}

int32_t* LineCodes::entryOf(int32_t record) {
    return const_cast<int32_t*>(static_cast<const LineCodes&>(*this).entryOf(record));
}

const int32_t* LineCodes::entryOf(int32_t record) const {
    // Tested first so that the subtraction cannot go below zero, nor overflow on a damaged
    // negative link.
    if (record < first_) return nullptr;
    const auto at = static_cast<std::size_t>(record - first_);
    return at < numberOfRecord_.size() ? &numberOfRecord_[at] : nullptr;
}

LineCodes::Numbered LineCodes::number(int32_t record, const core::LogRecord& line) {
    Numbered numbered;
    // A link names an earlier record; one naming this record or a later one is damage.
    const int32_t* const linked =
        line.productChainLink < record ? entryOf(line.productChainLink) : nullptr;
    if (linked != nullptr && *linked > 0 &&
        codes_[static_cast<std::size_t>(*linked - 1)] == line.itemCode) {
        numbered.number = *linked - 1;
    } else {
        numbered = searched(line.itemCode);
    }
    // A record outside the run has no entry, so no later line can reach its number through a link.
    if (int32_t* const entry = entryOf(record)) *entry = numbered.number + 1;
    return numbered;
}

void LineCodes::prefetch(const core::LogRecord& line) const {
    if (const int32_t* const linked = entryOf(line.productChainLink)) __builtin_prefetch(linked);
}

void LineCodes::prefetchSearch(const core::LogRecord& line) const {
    const int32_t* const linked = entryOf(line.productChainLink);
    if ((linked == nullptr || *linked == 0) && products_ != nullptr)
        products_->prefetchPlace(line.itemCode);
}

LineCodes::Numbered LineCodes::searched(const Key& code) {
    const int32_t record = products_ == nullptr ? 0 : products_->recordOf(code);
    if (record < 1 || record > registerRecords_) return numberedApart(code);
    const auto at = static_cast<std::size_t>(record - 1);
    if (met_[at] == 0) {
        met_[at] = 1;
        codes_[at] = code;
        return {record - 1, true};
    }
    // Another code found at the same record (a damaged index) is a product of its own.
    if (codes_[at] == code) return {record - 1, false};
    return numberedApart(code);
}

LineCodes::Numbered LineCodes::numberedApart(const Key& code) {
    // size() is read before the push, so a new code's number is the place push_back fills: with 3
    // register records the first is 3. A code met before keeps its number.
    const auto [number, added] = apart_.emplace(code, size());
    if (added) codes_.push_back(code);
    return {*number, added};
}

}  // namespace reports::engine
