#pragma once
// The payment frame of the sale window as the card check sees it: the controls it shows and
// changes, and the facts of the payment step it needs as values. The sale window, built above the
// cards, hands them over for each check.

#include <functional>
#include <optional>
#include <string>

#include "core/payment_code.h"
#include "platform/currency.h"
#include "ui/controls.h"

namespace cards {

// What the payment step asks of the card steps.
struct CardPaymentRequest {
    // TypedCard for a typed number, MagneticTrack for a track read; none before a code was chosen.
    std::optional<core::PaymentCode> code;
    // The voucher's total to pay, rounded to five cents.
    platform::Currency totalToPay;
    // What the card pays: the whole total, or the part typed before a "/".
    platform::Currency cardAmount;
};

struct CardPaymentFrame {
    // The paid field Annettu(0): the number typed or the track read.
    ui::TextBox& paid;
    // The total field Annettu(2).
    ui::TextBox& total;
    // The expiry of a typed card, kkvv: the month in the first two characters, the year in the
    // last two.
    ui::TextBox& expiry;
    // The paid field's caption malab(1).
    ui::Label& paidCaption;
    // The result line maots.
    ui::Label& result;
    // The usage frame frapklist with the usage list pklist.
    ui::Frame& usageFrame;
    ui::ListBox& usageList;
    // The card picture mapic(0) and the separating line maline.
    ui::PictureBox& cardPicture;
    ui::Label& separator;
    // The currency label vtex(1) beside the paid field.
    ui::Label& currencyLabel;
    // The expiry's label malab(2) ("Voimassa").
    ui::Label& expiryCaption;
    // The authorisation code field varmkdi in its box mapic(2), under the phone line malab(4);
    // CardsState::codeAuthorisedOnline tells whether its code came from an online authoriser.
    ui::TextBox& authorisationCode;
    ui::PictureBox& codePicture;
    ui::Label& phoneCaption;
    // The voucher has sale lines (akoodi0 tag "T").
    bool hasSaleLines = false;
    // A cash withdrawal: a money movement without a card part-payment rest.
    bool cashWithdrawal = false;
    // The cashier began the paid field with "/": every purchase by card needs an authorisation.
    bool floorLimitOverridden = false;
    // The payment frame handles a money movement without goods lines (a withdrawal, a deposit or
    // the card part of a split payment): the authorisation asks for that kind.
    bool moneyMovement = false;
    // The payment step's facts, handed over as values with the controls.
    CardPaymentRequest payment{};
    // What the sale does for the card steps: completes the accepted card payment (the card part
    // of the receipt, the commit, the after-sale options), shows a text on line 1 of the
    // customer display, sent at once, the display's port closed after it, and turns the frame
    // into a card payment ("Korttimaksu") once a card passed its check; a card given up forgets
    // the payment code the paid field was given.
    std::function<void()> completePayment{};
    std::function<void(const std::string&)> showOnCustomerDisplay{};
    std::function<void()> showCardPaymentFrame{};
    std::function<void()> forgetPaymentCode{};
};

}  // namespace cards
