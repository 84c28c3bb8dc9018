#include "products/serial_stock.h"

#include "core/stand_in_call.h"

namespace products {

void updateSerialStockAtSale(core::Till& till, int64_t quantity, const std::string& code,
                             const std::string& reference, const std::string& serial) {
    core::recordStandInCall(till, "updateSerialStockAtSale",
                            std::to_string(quantity) + "|" + code + "|" + reference + "|" + serial);
}

}  // namespace products
