#pragma once
// The receipt text composer: every text of the current sale is written by composeReceiptText,
// chosen by its kind, into the sale window's hidden receipt lists (cfmyy.myylista the receipt,
// cfmyy.myylistb the account statement, cfmyy.myylistc the slip printed ahead of the receipt) or
// straight into a picture. The composer keeps nothing between calls, validates nothing and
// reports nothing: a text without a number reads 0 and an empty caption prints as blanks.

#include <cstdint>

namespace core {
struct Till;
}  // namespace core

namespace devices {

// The kinds composeReceiptText knows; any other kind does nothing.
namespace receipt_text {
// The total part of the voucher, or on a voucher without goods the account payment lines.
inline constexpr int16_t kTotalPart = 2;
// The closing part of the receipt, once the payment code is settled (closing_receipt.h).
inline constexpr int16_t kClosingPart = 3;
// The product's event log in the product window (product_event_log.h).
inline constexpr int16_t kProductHistory = 9;
// The credit receipt that reverses the voucher just made (core/credit_receipt_service.h).
inline constexpr int16_t kCreditReceipt = 12;
// The customer's purchase total under the address on the receipt.
inline constexpr int16_t kPurchaseTotal = 19;
// The customer's sales-account statement.
inline constexpr int16_t kAccountStatement = 21;
// The voucher number line of the slip (sale_receipt_kinds.h).
inline constexpr int16_t kVoucherNumber = 22;
// The running subtotal under the sale lines on screen (sale_receipt_kinds.h).
inline constexpr int16_t kSubtotal = 23;
// The sale line selected on screen back into the sale window's line fields.
inline constexpr int16_t kRecallLine = 40;
// The warranty certificates of the sale's lines.
inline constexpr int16_t kWarrantyCertificates = 55;
}  // namespace receipt_text

// Kind 12, the credit receipt, is the sale's (sale/credit_receipt.h), reached through
// the till's credit receipt service (core/credit_receipt_service.h).
void composeReceiptText(core::Till& till, int16_t kind);

}  // namespace devices
