#pragma once
// The run-wide values of the receipts and devices. Until the receipt printing and the customer
// display are built, their stand-ins record here what they were asked to do
// (core/customer_display.h, devices/print_dispatch.h, devices/kassa_slip_view.h).

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace devices {

// What the customer display has been told.
struct CustomerDisplay {
    // The 40 characters on the display: columns 1-20 the upper line, 21-40 the lower one.
    std::string buffer = std::string(40, ' ');
    // Every buffer sent to the display, oldest first.
    std::vector<std::string> sent;
    // 0 not initialised (the next text initialises it), 1 initialised.
    int16_t state = 0;
    bool portOpen = false;
};

struct DevicesState {
    CustomerDisplay customerDisplay;
    // The list kinds given to dispatchPrintList, the number of printReceiptBuffer runs, and each
    // redraw of the Kassa slip view as (offset, keep position).
    std::vector<int16_t> dispatchedPrintLists;
    int32_t receiptBufferPrints = 0;
    std::vector<std::pair<int16_t, int16_t>> kassaSlipViewRedraws;
};

}  // namespace devices
