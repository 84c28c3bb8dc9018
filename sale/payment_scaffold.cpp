// Branch scaffold until the rebuild and the tender step are merged; never merged itself.
#include <stdexcept>

#include "sale/payment_entry.h"
#include "sale/sale_rebuild.h"

namespace sale {

void reenterSaleLines(core::Till& /*till*/, bool /*scale*/) {
    throw std::logic_error("not merged yet");
}

void processPaymentEntry(core::Till& /*till*/) {
    throw std::logic_error("not merged yet");
}

}  // namespace sale
