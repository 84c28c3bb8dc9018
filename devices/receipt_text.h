#pragma once
// The receipt text composer: the texts of the receipt, written by their kind (23: the running
// subtotal " Välisumma " under the sale lines of the on-screen receipt).
//
// STAND-IN until the receipt texts are built: records its call ("composeReceiptText", the kind as
// detail) in Till::standInCalls and writes nothing.

#include <cstdint>

namespace core {
struct Till;
}  // namespace core

namespace devices {

void composeReceiptText(core::Till& till, int16_t kind);

}  // namespace devices
