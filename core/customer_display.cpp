#include "core/customer_display.h"

#include "core/till.h"

namespace core {

void setCustomerDisplayText(Till& till, CustomerDisplayOperation operation,
                            const std::string& text) {
    if (till.customerDisplayText) till.customerDisplayText(till, operation, text);
}

void closeCustomerDisplay(Till& till) {
    if (till.customerDisplayClose) till.customerDisplayClose(till);
}

}  // namespace core
