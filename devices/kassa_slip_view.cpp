#include "devices/kassa_slip_view.h"

#include "core/kassa_window.h"
#include "core/till.h"
#include "devices/receipt_view.h"

namespace devices {

namespace {

// The Kassa picture is shorter than the sale window's receipt.
constexpr int kKassaViewRows = 18;

}  // namespace

void redrawKassaSlipView(core::Till& till, int16_t lineOffset, int16_t keepPosition) {
    core::KassaWindow& kassa = core::kassaWindow(till);
    showListEnd(kassa.Picture2, kassa.List2, kKassaViewRows, lineOffset, keepPosition);
}

}  // namespace devices
