#pragma once
// The closing sequence of the tender step, for every branch that completes at the till: the
// receipt's closing lines, the invoice questions for an invoice, a collective invoice, an offer
// or a printed order, the voucher commit, the document the code asks for, and the after-sale
// options with the focus on the first.
//
// A commit that stores nothing (a file error, a product gone from the register) has told the
// cashier why; the receipt lists go back to what they held before the sequence and the paid field
// is ready again, so that nothing is printed or offered for a voucher that was not stored.

#include <string>
#include <vector>

#include "sale/tender_branch.h"
#include "ui/picture_box.h"

namespace sale {

class SaleWindow;

void runClosingSequence(core::Till& till, const TenderStep& step);

// The receipt list, the card slip list and the on-screen receipt as they stood before a voucher's
// closing steps, for the way back when its commit stores nothing: the picture then shows no
// "Maksettu", VAT lines or voucher number of a voucher that is not there.
class ReceiptListsBefore {
  public:
    explicit ReceiptListsBefore(const SaleWindow& w);
    void restore(SaleWindow& w) const;
    // The on-screen receipt alone as it stood, the lists left as they are.
    void restorePicture(SaleWindow& w) const;

  private:
    std::vector<std::string> receipt_;
    std::vector<std::string> slip_;
    std::vector<ui::PrintedRow> picture_;
};

// After a commit that stored nothing (it has told the cashier why): the lists and the picture as
// before, no after-sale options, the paid field ready with the total to pay.
void returnAfterUnstoredCommit(core::Till& till, const ReceiptListsBefore& before);

// After an error that escaped the tender step, once it has been told: the step's helper box
// APUTXT hidden and the sale, not stored, back on the payment frame as after an unstored commit.
void returnAfterEscapedStep(core::Till& till, const ReceiptListsBefore& before);

// The card part of a split payment is paid only once its voucher is stored: a card refused on the
// way leaves the whole rest open for the next try. Lowers the rest by what the card paid, in the
// card voucher of a split payment only.
void lowerCardPartRest(core::Till& till, platform::Currency paidByCard);

}  // namespace sale
