#pragma once
// The card transaction records of the card module: the notification of a card the blacklist
// barred, and whether a refund may be paid back to the card.
//
// STAND-IN until the card transaction records are built: writeCardNotificationRecord records
// its call ("writeCardNotificationRecord", the payment frame's pois tag and text as
// "tag|text") in Till::standInCalls and writes nothing; isCardRefundAllowed records its call
// ("isCardRefundAllowed") and answers Till::cards.cardRefundAllowedStandIn, which is false
// unless a test sets it.

namespace core {
struct Till;
}  // namespace core

namespace ui {
class TextBox;
}  // namespace ui

namespace cards {

// `taken` is the frame's hidden box pois: its tag the blacklist state, its text "Kyllä" or "Ei"
// (whether the card was taken from the customer).
void writeCardNotificationRecord(core::Till& till, const ui::TextBox& taken);

bool isCardRefundAllowed(core::Till& till);

}  // namespace cards
