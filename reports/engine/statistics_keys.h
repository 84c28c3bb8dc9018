#pragma once
// The row key each aggregated statistic totals a journal line under, and what the key names.

#include <cstdint>

#include "core/log_record.h"
#include "platform/file.h"
#include "platform/fixed_string.h"
#include "reports/engine/fixed_key_map.h"
#include "reports/engine/product_snapshot.h"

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
    ProductKeys of(core::Till& till, const platform::FixedString<13>& code);
    // Asks the memory for the place of the code's keys ahead of of(): a year's lines name their
    // products in no order. Always inlined, as a call whose only work is the hint would be
    // dropped as one without effect.
    [[gnu::always_inline]] void prefetch(core::Till& till, const platform::FixedString<13>& code) {
        readRegisterOnce(till);
        known_.prefetch(code);
    }
    // The register's snapshot (the engine's), read afresh at its first use in the run.
    const ProductSnapshot& snapshot(core::Till& till);

  private:
    void readRegisterOnce(core::Till& till);
    // The keys of every product of the register: the item file front to back, three fields of
    // each record, then the item index for the codes.
    void readRegisterKeys(const platform::File& items, const platform::File& index);

    bool snapshotRead_ = false;
    bool registerRead_ = false;
    FixedKeyMap<ProductKeys> known_;
};

// The key of the line (13 characters, numbers zero-filled) into `key`, finding the line's product
// for the product-derived keys: the product code; ten character 1 and the user code; the line's
// party; the product's group, class or supplier; the customer's or supplier's group; the group
// (11 digits) and VAT rate (2) of the product. False for a line the report leaves out: the
// customer bonus takes only lines of a customer other than "*" (setting the line's VAT to 0, so
// that its net value keeps the VAT), the supplier-group purchases only the creations of
// suppliers; a line whose key record the register lacks adds to neither.
bool statisticsRowKey(core::Till& till, int16_t reportNumber, core::LogRecord& line,
                      LineProducts& lineProducts, platform::FixedString<13>& key);

// Where a report number's row key comes from, in the order statisticsRowKey asks: decided once
// a run, as every line of the run is keyed.
enum class RowKeySource {
    itemCode,
    seller,
    lineParty,
    productKeys,
    customerGroup,
    groupAndVat,
    customerBonus,
    supplierGroupPurchases,
    none,
};
RowKeySource rowKeySource(int16_t reportNumber);
// statisticsRowKey with the source of the report number's key already known.
bool statisticsRowKey(core::Till& till, RowKeySource source, int16_t reportNumber,
                      core::LogRecord& line, LineProducts& lineProducts,
                      platform::FixedString<13>& key);

// The year-comparison reports list the period's lines first and then those of the same days a
// year earlier (from selection index `firstPeriodSelections` on); a line's cost field tells the
// two apart in the totals, 1 for the year before.
void markComparisonYear(core::LogRecord& line, int32_t index, int32_t firstPeriodSelections);

// True where the key follows from the line's product alone (group, class, supplier and
// supplier group): such a run may total by item code and then move each code's totals onto
// the key of its product, productRowKey.
bool keyFollowsFromProduct(int16_t reportNumber);
// True where statisticsRowKey finds the line's product for its key.
bool rowKeyReadsProduct(int16_t reportNumber);
platform::FixedString<13> productRowKey(core::Till& till, int16_t reportNumber,
                                        const LineProducts::ProductKeys& product);

}  // namespace reports::engine
