#pragma once
// The tender step of the payment frame (branch scaffold: the real step replaces this header).

namespace core {
struct Till;
}  // namespace core

namespace sale {

void processPaymentEntry(core::Till& till);

}  // namespace sale
