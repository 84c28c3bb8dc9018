/*
 * Binds the events of the Annettu array to functions that keep no state of their own; what they
 * share lives in the till and the sale window. Moving the focus drives the frame: the key handlers
 * prepare a field and focus it, and the focus handler then fills and colours it and chooses its
 * help. The tender step can put the focus back into the paid field while that field's focus
 * handler is still running, so a flag in the sale state stops a second run.
 */
#include "sale/payment_field.h"

#include <cstdint>
#include <string>

#include "core/amount_format.h"
#include "core/entry_fields.h"
#include "core/field_help.h"
#include "core/installation_options.h"
#include "core/system_records.h"
#include "core/till.h"
#include "platform/currency.h"
#include "platform/text.h"
#include "sale/field_value.h"
#include "sale/line_field.h"
#include "sale/payment_entry.h"
#include "sale/payment_key_filter.h"
#include "sale/payment_values.h"
#include "sale/sale_rebuild.h"
#include "sale/sale_state.h"
#include "sale/sale_window.h"
#include "ui/colors.h"
#include "ui/key_codes.h"

namespace sale {

using namespace platform::literals;

namespace {

constexpr int16_t kHelpFramesHint = 8;
constexpr int16_t kHelpMoneyBack = 64;
constexpr int16_t kHelpWithoutLines = 108;
constexpr int16_t kHelpTotal = 124;
constexpr int16_t kHelpWithdrawal = 158;
constexpr int16_t kHelpDeposit = 160;
constexpr int16_t kHelpCardPart = 169;
// The caption colour of the line frame while the payment frame is in use.
constexpr ui::Color kNavy = ui::rgb(0, 0, 128);

// The frames whose amount is asked in the amount field mtili rather than in the total.
bool asksAmountField(const core::Till& till) {
    using core::PaymentFrameKind;
    const PaymentFrameKind frame = till.sale.payment.frame;
    return frame == PaymentFrameKind::SalesAccount || frame == PaymentFrameKind::CashWithdrawal ||
           frame == PaymentFrameKind::CashDeposit || frame == PaymentFrameKind::CardPayment;
}

// Arms replaceOnFirstKey, which firstKeyRule depends on. A caller may fill in the text afterwards
// and the first key still replaces it.
void enterField(core::Till& till, SaleWindow& w, ui::TextBox& field) {
    field.setTabIndex(0);
    w.APUTXT.setVisible(false);
    till.replaceOnFirstKey = core::TypeOver::Entered;
    field.setSelStart(0);
    field.setBackColor(ui::kBlack);
    field.setForeColor(ui::kWhite);
    core::refreshSystemRecords(till);
}

// The card part is tested before the sign: its 6.00 is positive and would otherwise get the
// withdrawal help. Zero counts as a withdrawal, -50.00 as a deposit.
int16_t helpWithoutLines(const core::Till& till) {
    if (!till.sale.inMoneyMovement()) return kHelpWithoutLines;
    if (till.sale.payment.frame == core::PaymentFrameKind::CardPayment) return kHelpCardPart;
    return till.sale.payment.totalToPay.raw() >= 0 ? kHelpWithdrawal : kHelpDeposit;
}

// Clears the flag however the scope is left, by return or by exception. It cannot be copied,
// because a copy's destructor would clear the flag too early.
class StepOnEntryEnds {
  public:
    explicit StepOnEntryEnds(core::Till& till) : till_(till) {}
    ~StepOnEntryEnds() { till_.sale.tenderStepOnEntry = false; }
    StepOnEntryEnds(const StepOnEntryEnds&) = delete;
    StepOnEntryEnds& operator=(const StepOnEntryEnds&) = delete;

  private:
    core::Till& till_;
};

void enterPaidField(core::Till& till, SaleWindow& w) {
    ui::TextBox& paid = w.Annettu[kPaidField];
    enterField(till, w, paid);
    setPaymentCode(till, std::nullopt);
    // The expiry can still be there when a refusal focuses this field again, so the flag sends
    // that nested entry on to the normal fill. With expiry 1226 and "12A" typed, the step refuses
    // once and the field then shows 10.00.
    if (!platform::trim(w.kkvv.text()).empty() && !till.sale.tenderStepOnEntry) {
        till.sale.tenderStepOnEntry = true;
        const StepOnEntryEnds ends(till);
        processPaymentEntry(till);
        // The step has already set the window and the focus, perhaps to another control; going on
        // would overwrite that.
        return;
    }
    setPartAmountEntry(till, "");
    w.malab[1].setCaption("Annettu");
    if (w.hasGoodsLines()) {
        showPaymentFrame(till, w, core::PaymentFrameKind::Payment);
        w.malab[0].setCaption("Yhteensä"_w);
        till.sale.payment.cardPartOfSplit = false;
        core::showFieldHelp(till, kHelpFramesHint);
    } else {
        // Without goods lines the frame kind is left as it was, since it selects the help here and
        // later decides where Up leads.
        core::showFieldHelp(till, helpWithoutLines(till));
    }
    w.malab[2].setCaption("");
    w.myframe.setForeColor(kNavy);
    w.maframe.setForeColor(core::frameCaptionColour(till));
    w.Tkoodi0.setEnabled(false);
    const platform::Currency toPay = till.sale.payment.totalToPay;
    paid.setText(core::formatTwoDecimals(toPay));
    // Comes after the general help so that 64 replaces it. A sale of -20.00 empties the field,
    // while a deposit of -50.00 keeps its amount.
    if (!till.sale.inMoneyMovement() && toPay.raw() < 0) {
        paid.setText("");
        core::showFieldHelp(till, kHelpMoneyBack);
    }
}

void enterTotalField(core::Till& till, SaleWindow& w) {
    enterField(till, w, w.Annettu[kTotalField]);
    core::showFieldHelp(till, kHelpTotal);
}

// The first key typed into a newly entered field replaces its content; in the paid field it
// also forgets what the last tender step made of it.
void firstKeyRule(core::Till& till, SaleWindow& w, int index) {
    if (!core::typeOver(till, w.Annettu[index])) return;
    if (index == kPaidField) setPaymentCode(till, std::nullopt);
}

// An empty or zero total (Esc, letters, a lone "-") is no new total: the sale's own comes back.
// A rebuild that could keep no line has put the sale back; the cashier corrects the total.
void confirmTotal(core::Till& till, SaleWindow& w) {
    ui::TextBox& total = w.Annettu[kTotalField];
    const platform::Currency typed = amountValue(total.text());
    const platform::Currency exactTotal = till.sale.payment.exactTotal;
    if (typed == platform::Currency{}) {
        total.setText(core::formatTwoDecimals(exactTotal));
    } else if (typed != exactTotal && !reenterSaleLines(till, true)) {
        total.setFocus();
        return;
    }
    // Must follow the rebuild, because entering the paid field shows totalToPay: 8 typed over a
    // total of 10.00 gives 8.00 there.
    w.Annettu[kPaidField].setFocus();
}

// The paid field already has the focus here, so the look that enterField gives is set again by
// hand.
void runTenderStep(core::Till& till, SaleWindow& w) {
    ui::TextBox& paid = w.Annettu[kPaidField];
    paid.setSelStart(0);
    paid.setBackColor(ui::kBlack);
    paid.setForeColor(ui::kWhite);
    processPaymentEntry(till);
    // Armed again so that, if the focus is still in the paid field, the first key of the next try
    // replaces what stands there.
    till.replaceOnFirstKey = core::TypeOver::Entered;
}

void backFromPaidField(const core::Till& till, SaleWindow& w) {
    if (asksAmountField(till)) {
        w.mtili.setVisible(true);
        w.mtili.setFocus();
        return;
    }
    ui::TextBox& total = w.Annettu[kTotalField];
    // Drops a total that was typed but never confirmed: 99.00 goes back to 12.32.
    total.setText(core::formatTwoDecimals(till.sale.payment.exactTotal));
    total.setEnabled(true);
    total.setFocus();
}

// The key code and shift are references: setting them to zero swallows the key.
void keyDown(core::Till& till, SaleWindow& w, int index, int& keyCode, int& shift) {
    if (keyCode == ui::kKeyTab) {
        if (index == kPaidField) {
            keyCode = 0;
            shift = 0;
            return;
        }
        // Rewritten before the checks below, so Tab in the total takes the same path as Up and
        // closes the frame.
        keyCode = ui::kKeyUp;
    }
    if (core::keepsContent(till, keyCode)) return;
    switch (keyCode) {
        // These keys type nothing, so they must not reach the default branch, where the first key
        // wipes the amount.
        case ui::kKeyShift:
        case ui::kKeyCapital:
        case ui::kKeyEnd:
            return;
        case ui::kKeyReturn:
        case ui::kKeyDown:
            if (index == kTotalField) {
                confirmTotal(till, w);
            } else {
                runTenderStep(till, w);
            }
            return;
        case ui::kKeyUp:
            if (index == kTotalField) {
                closePaymentFrame(till);
            } else {
                backFromPaidField(till, w);
            }
            return;
        case ui::kKeyEscape:
            setPartAmountEntry(till, "");
            w.Annettu[index].setText("");
            keyCode = 0;
            shift = 0;
            firstKeyRule(till, w, index);
            return;
        default:
            // KeyDown comes before the character is inserted, so the old amount is gone in time:
            // 20 typed at the start of 12.30 gives 20, not 2012.30.
            firstKeyRule(till, w, index);
    }
}

}  // namespace

// The handlers hold references to the till and the window, so both must outlive them.
void wirePaymentFields(core::Till& till, SaleWindow& w) {
    ui::ArrayEvents& events = w.Annettu;
    events.onGotFocus = [&till, &w](int index) {
        if (index == kPaidField) {
            enterPaidField(till, w);
        } else {
            enterTotalField(till, w);
        }
    };
    events.onKeyDown = [&till, &w](int index, int& keyCode, int& shift) {
        keyDown(till, w, index, keyCode, shift);
    };
    events.onKeyPress = [&till](int index, int& keyAscii) {
        filterPaymentKey(till, index, keyAscii);
    };
    events.onChange = [&till, &w](int index) {
        if (index == kPaidField && w.Annettu[kPaidField].text().empty())
            setPartAmountEntry(till, "");
    };
    events.onLostFocus = [&till, &w](int index) { leaveLineField(till, w.Annettu[index]); };
}

void closePaymentFrame(core::Till& till) {
    SaleWindow& w = saleWindow(till);
    w.Annettu[kPaidField].setText("");
    // An expiry left here would start the tender step at the next entry into the paid field.
    w.kkvv.setText("");
    // enterPaidField locked the product code, so it is enabled before it is given the focus.
    w.Tkoodi0.setEnabled(true);
    w.myframe.setForeColor(core::frameCaptionColour(till));
    w.myframe.setHeight(SaleWindow::kLineFrameHeight);
    w.hideCardPictures();
    w.Tkoodi0.setFocus();
    // After the focus: the product code's focus handler locks the customer code for a new line,
    // and back from the payment frame the customer may still be changed.
    w.akoodi0.setEnabled(true);
    // Hidden and disabled only after the focus has moved on, since Up is pressed in the total
    // itself.
    w.maframe.setVisible(false);
    w.Annettu[kTotalField].setEnabled(false);
}

}  // namespace sale
