#include "core/customer_display.h"

#include "core/till.h"

namespace core {
namespace {

constexpr std::size_t kDisplayWidth = 40;

std::string displayText(const std::string& text) {
    std::string padded = text.substr(0, kDisplayWidth);
    padded.resize(kDisplayWidth, ' ');
    return padded;
}

void send(devices::CustomerDisplay& display) {
    if (display.state == 0) display.state = 1;
    display.portOpen = true;
    display.sent.push_back(display.buffer);
}

}  // namespace

void setCustomerDisplayText(Till& till, CustomerDisplayOperation operation,
                            const std::string& /*text*/) {
    devices::CustomerDisplay& display = till.devices.customerDisplay;
    switch (operation) {
        case CustomerDisplayOperation::Reset:
            display.state = 0;
            display.portOpen = false;
            return;
        case CustomerDisplayOperation::Welcome:
            display.buffer = displayText("  SEURAAVA ASIAKAS  *    TERVETULOA    *");
            send(display);
            return;
        case CustomerDisplayOperation::TillClosed:
            display.buffer = displayText("   KASSA SULJETTU");
            send(display);
            return;
    }
}

void closeCustomerDisplay(Till& till) {
    till.devices.customerDisplay.portOpen = false;
}

}  // namespace core
