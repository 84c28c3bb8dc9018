#pragma once
// The rows of one file the order base reads: a supplier's order book, or the lines of a stored
// customer order or offer, in file order, before the limit boxes are tested.

#include <cstdint>
#include <string>
#include <vector>

#include "reports/order_base_rows.h"
#include "reports/week_code.h"
#include "sale/sale_line_record.h"

namespace reports {

// The order book's rows whose ids lie in the weeks, the supplier from the file name. A torn last
// record (a length no multiple of 44) is left out. Throws platform::FileError when the file
// cannot be read.
std::vector<sale::SaleLineRecord> orderBookFileRows(const std::string& path,
                                                    const WeekRange& weeks);

// The item lines of a stored order or offer (line 1 its header). A header without " @AS = "
// files its rows under headerKeyParty, the number of the header key "A*".
std::vector<sale::SaleLineRecord> storedDocumentFileRows(const std::vector<std::string>& lines,
                                                         StoredDocumentKind kind,
                                                         int32_t headerKeyParty);

}  // namespace reports
