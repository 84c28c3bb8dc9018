#pragma once
// What the listings of journal lines share with the engine: the product of the line in hand as
// it was at the line's time, and the sums of lines by key in the aggregate work files.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/log_record.h"
#include "core/record_reader.h"
#include "platform/currency.h"
#include "reports/engine/journal_products.h"
#include "reports/engine/line_codes.h"

namespace core {
struct Till;
}

namespace reports {

// The product of listingLogRecord into listingProduct, by the rule of loadProductForLogRecord:
// the version valid at the line's time from 21.03.1998 on, the current one before; a code the
// register lacks gives an empty product with the line's own code, the code told once in a run.
void loadListingProductForLogRecord(core::Till& till, engine::JournalProducts& products);

// Of that product only the code and the name, all a line of most listings shows (the other
// fields of listingProduct are left as they were, unless the line needs an earlier version, which
// is read whole), for a pass over many sale lines: each code is numbered once in the run through
// the lines' chain links, and its entry in the register found at its first line, so that a
// year's lines search the register once a product rather than once a line. The entries are those
// of the register as `products` read it, which stays as it is while the pass runs.
class ListingNames {
  public:
    // Starts afresh over the journal and the register as they stand, numbering in the engine's
    // numbers of codes, whose room is kept from run to run.
    ListingNames(core::Till& till, engine::JournalProducts& products);

    // Into listingProduct, the product of listingLogRecord, which is journal record `record`.
    void load(int32_t record);
    // The same for `line`, journal record `record`, wherever the pass holds it.
    void load(int32_t record, const core::LogRecord& line);
    // Asks the memory, a few lines ahead, for where the number of `line` is found, and for a
    // product's first line for its place in the register.
    void prefetch(const core::LogRecord& line) const;

  private:
    core::Till& till_;
    engine::JournalProducts& products_;
    engine::LineCodes& codes_;
    std::vector<const engine::ProductSnapshot::NameEntry*> entries_;
};

// The extra text of a sale line: the line text of the "T" record its link names; empty when the
// link names no such record of the journal. A pass over many lines reads the texts through
// `texts`, which must be over the journal.
std::string saleLineExtraText(const core::Till& till, const core::LogRecord& line,
                              core::RecordCache<core::LogTextRecord>* texts = nullptr);

// Appends a quantity in the desktop's general number form ("1,5" with a decimal comma),
// right-aligned in `width`: of a longer one its last characters.
void appendListingQuantity(std::string& out, const core::Till& till, platform::Currency quantity,
                           int width);
// The same laid into the `width` characters at `field`.
void layListingQuantity(char* field, const core::Till& till, platform::Currency quantity,
                        std::size_t width);

// Adds listingLogRecord under `key` as addToAggregate adds a line, to the engine's one index and
// sums (the run's totals included). The caller opens the work files.
void addToListingAggregate(core::Till& till, std::string_view key, int16_t weight,
                           platform::Currency extraValue);

}  // namespace reports
