#pragma once
// The sale window's payment frame as the card check of the payment cards takes it: the paid,
// total and expiry fields, the captions, the usage list with its frame, the card picture and the
// separating line, the authorisation code box, whether the voucher has sale lines or is a cash
// withdrawal; and the sale's own steps the card steps reach: the completion of an accepted card
// payment (completeCardPayment) and the customer display.

#include "cards/card_payment_frame.h"

namespace core {
struct Till;
}  // namespace core

namespace sale {

class SaleWindow;

// A cash withdrawal is a money movement without a card part-payment rest (an empty rest or one
// that reads as zero).
cards::CardPaymentFrame cardPaymentFrame(core::Till& till, SaleWindow& window);

}  // namespace sale
