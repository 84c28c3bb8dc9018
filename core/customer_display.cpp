/*
 * Passes the display calls on to Till::services.customerDisplay. The service is looked up through
 * requiredService at each call and nothing is kept here, so the program start must set it before
 * the first one.
 */
#include "core/customer_display.h"

#include "core/till.h"
#include "core/till_services.h"

namespace core {

void setCustomerDisplayText(Till& till, CustomerDisplayOperation operation,
                            const std::string& text) {
    requiredService(till.services.customerDisplay, "customer display")
        .setText(till, operation, text);
}

void closeCustomerDisplay(Till& till) {
    requiredService(till.services.customerDisplay, "customer display").close(till);
}

void closeDevicesSerialPort(Till& till) {
    requiredService(till.services.customerDisplay, "customer display").closeSerialPort(till);
}

}  // namespace core
