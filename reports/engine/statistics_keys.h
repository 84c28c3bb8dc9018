#pragma once
// The row key each aggregated statistic totals a journal line under, and what the key names.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "products/product_record.h"
#include "reports/engine/product_snapshot.h"
#include "reports/engine/text_key_map.h"

namespace core {
struct Till;
}

namespace reports::engine {

// What the rows of a report number stand for, which decides how a row is named.
enum class StatisticsRowKind { product, seller, key, party };
StatisticsRowKind statisticsRowKind(int16_t reportNumber);

// The products of a run's lines, each found once in the run in a snapshot of the register; a
// code the register lacks is told as the product history tells it. The family reads no history:
// a line's product is the product as it is now.
class LineProducts {
  public:
    // The keys a line is totalled under by its product.
    struct ProductKeys {
        int32_t groupKeyRecord = 0;
        int32_t classKeyRecord = 0;
        int32_t supplierKeyRecord = 0;
    };
    const ProductKeys& of(core::Till& till, std::string_view code);
    // The snapshot, read at its first use.
    const ProductSnapshot& snapshot(core::Till& till);

  private:
    std::optional<ProductSnapshot> snapshot_;
    TextKeyMap<ProductKeys> known_;
};

// The key of the line in journalLogRecord (13 characters, numbers zero-filled), finding the
// line's product for the product-derived keys: the product code; ten
// character 1 and the user code; the line's party; the product's group, class or supplier; the
// customer's or supplier's group; the group (11 digits) and VAT rate (2) of the product. None for
// a line the report leaves out: the customer bonus takes only lines of a customer other than "*"
// (setting the line's VAT to 0, so that its net value keeps the VAT), the supplier-group
// purchases only the creations of suppliers; a line whose key record the register lacks adds to
// neither.
std::optional<std::string> statisticsRowKey(core::Till& till, int16_t reportNumber,
                                            LineProducts& lineProducts);

}  // namespace reports::engine
