// Branch scaffold until the sale rebuild is merged; never merged itself.
#include <stdexcept>

#include "sale/sale_rebuild.h"

namespace sale {

void reenterSaleLines(core::Till& /*till*/, bool /*scale*/) {
    throw std::logic_error("not merged yet");
}

}  // namespace sale
