#pragma once
// Fixed blocks of receipt lines added to the hidden receipt lists (ReceiptBlockCode): 0 clears
// the Kassa window's receipt view; 20 copies the statement list cfmyy.myylistb into the receipt
// list cfmyy.myylista and shows it; 32 the sales-account posting block; 40 and 41 the customer's
// address on the receipt and on the statement; 50 and 51 the head and the end of the inventory
// receipt.
//
// STAND-IN until the receipt blocks are built: records its call ("composeReceiptBlock", the code
// as detail) in Till::standInCalls and adds no line.

#include <cstdint>

namespace core {
struct Till;
}  // namespace core

namespace devices {

void composeReceiptBlock(core::Till& till, int16_t code);

}  // namespace devices
