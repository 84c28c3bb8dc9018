#pragma once
// The products as they stand, read whole at the start of a pass that looks up a product for
// every line: one read of the item index DALMO.001 and one of the item file DALMO.002 in place
// of a search on disk per line. A product created by another till meanwhile is not seen.

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "platform/huge_page_memory.h"
#include "products/product_record.h"
#include "reports/engine/fixed_key_map.h"

namespace core {
struct Till;
}

namespace reports::engine {

class ProductSnapshot {
  public:
    explicit ProductSnapshot(core::Till& till);

    // The product whose code is `code` (cut or padded to 13 characters); none for a code the
    // index lacks or a record the item file lacks.
    std::optional<products::ProductRecord> find(std::string_view code) const;
    // The stored bytes of the same product, for a pass that decodes only a field or two; empty
    // where find gives none.
    std::span<const char> storedBytes(const platform::FixedString<13>& code) const;

  private:
    // The record number of every code of the index.
    FixedKeyMap<int32_t> recordOfCode_;
    platform::HugePageVector<char> items_;
};

}  // namespace reports::engine
