#pragma once
// The sale window's payment frame as the card transaction records read it. The till sale is
// built above the cards, so the window offers these facts through this interface; the window
// service (core/window_service.h) gives the window.

#include <string>

#include "platform/currency.h"

namespace ui {
class TextBox;
}  // namespace ui

namespace core {
struct Till;
}  // namespace core

namespace cards {

class CardRecordView {
  public:
    // The chosen usage line of pklist: a 40-character label and the whole card terms line; ""
    // when none is chosen.
    virtual std::string chosenCardUsage() const = 0;
    // The card amount as the payment step settled it, 0 without one; below 0 for a refund.
    virtual platform::Currency cardAmount() const = 0;
    // The authorisation code of varmkdi as typed or obtained, "" when there is none, and whether
    // it came from online authorisation (CardsState::codeAuthorisedOnline).
    virtual std::string authorisationCode() const = 0;
    virtual bool authorisedOnline() const = 0;
    // The code field varmkdi itself, which a refund's new authorisation fills.
    virtual ui::TextBox& authorisationCodeField() = 0;
    // The card archive reference that the receipt printed after " Aviite: ".
    virtual std::string cardArchiveReference() const = 0;
    // The payment code of the voucher as the tender step decided it.
    virtual std::string cardPaymentCode() const = 0;
    // The sale's part of the till: the payment frame handles a money movement without goods
    // lines, and the card part of a split payment is pending (its rest as text, not empty).
    virtual bool moneyMovement(const core::Till& till) const = 0;
    virtual bool cardPartOfSplitPayment(const core::Till& till) const = 0;

  protected:
    ~CardRecordView() = default;
};

// The run's sale window as its view, null in a run without it.
CardRecordView* cardRecordView(const core::Till& till);

}  // namespace cards
