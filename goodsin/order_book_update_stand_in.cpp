// The booking of an order row, until the order books are built: the call is recorded, nothing is
// written (goodsin/order_books.h).

#include <cstdint>
#include <string>
#include <string_view>

#include "core/amount_format.h"
#include "core/stand_in_call.h"
#include "goodsin/order_books.h"

namespace goodsin {

void updateSupplierOrderBook(core::Till& till, std::int32_t supplierKeyRecord,
                             std::string_view itemCode, std::string_view quantityAndOrder,
                             platform::Currency price) {
    core::recordStandInCall(till, "updateSupplierOrderBook",
                            std::to_string(supplierKeyRecord) + " " + std::string(itemCode) + " " +
                                std::string(quantityAndOrder) + " " +
                                core::formatTwoDecimals(price));
}

}  // namespace goodsin
