#include "devices/kassa_slip_view.h"

#include "core/till.h"

namespace devices {

void redrawKassaSlipView(core::Till& till, int16_t lineOffset, int16_t keepPosition) {
    till.devices.kassaSlipViewRedraws.emplace_back(lineOffset, keepPosition);
}

}  // namespace devices
