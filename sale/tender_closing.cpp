#include "sale/tender_closing.h"

#include <optional>
#include <string>
#include <vector>

#include "cards/emv_terminal.h"
#include "core/amount_format.h"
#include "core/date_format.h"
#include "core/messages.h"
#include "core/till.h"
#include "core/wait_window.h"
#include "customers/key_info_record.h"
#include "devices/owed_receipt.h"
#include "devices/print_dispatch.h"
#include "devices/receipt_blocks.h"
#include "devices/receipt_text.h"
#include "invoicing/invoice_document.h"
#include "invoicing/invoice_question_dialog.h"
#include "invoicing/owed_invoice.h"
#include "platform/file.h"
#include "platform/text.h"
#include "sale/card_tender_checks.h"
#include "sale/emv_tender.h"
#include "sale/field_value.h"
#include "sale/sale_documents.h"
#include "sale/sale_state.h"
#include "sale/sale_window.h"
#include "sale/stored_payment_steps.h"
#include "sale/terminal_charge.h"
#include "sale/voucher_commit.h"
#include "ui/application.h"
#include "ui/list_box.h"
#include "ui/message_box.h"

namespace sale {

using namespace platform::literals;

namespace {

bool paidByCardOrTerminal(PaymentCode code) {
    return code == PaymentCode::BankCardImprint || code == PaymentCode::CreditCardImprint ||
           code == PaymentCode::Emv;
}

// Orders stored without a document (97, 98) ask nothing: the questions fill invoices and the
// documents printed from them.
bool asksInvoiceQuestions(PaymentCode code) {
    switch (code) {
        case PaymentCode::CollectiveInvoice:
        case PaymentCode::Invoice:
        case PaymentCode::Offer:
        case PaymentCode::OfferWithReceiptCopy:
        case PaymentCode::OfferPrinted:
        case PaymentCode::OrderPrinted:
            return true;
        default:
            return false;
    }
}

void askInvoiceQuestions(core::Till& till, SaleWindow& w) {
    invoicing::InvoiceQuestionDialog& questions = invoicing::invoiceQuestionDialog(till);
    customers::maintainKeyInfoRecord(till, customers::KeyInfoOperation::showPaymentTerm);
    const std::string term = questions.storedPaymentTerm();
    questions.kysytxt[0].setText(term);
    // The cursor passes over a term the customer already has.
    questions.kysytxt[0].setTabStop(term.empty());
    questions.kysytxt[1].setTabStop(!term.empty());
    questions.kysytxt[2].setText(core::formatDateLong(till.clock.now()));
    invoicing::askInvoiceQuestions(till);
    w.refresh();
}

void printDocument(core::Till& till, PaymentCode code) {
    switch (code) {
        case PaymentCode::Invoice:
            till.sale.storedInvoiceDocument = invoicing::makeSaleInvoice(till);
            break;
        case PaymentCode::OrderPrinted:
            invoicing::makeSaleInvoice(till, invoicing::InvoiceDocumentKind::OrderConfirmation);
            break;
        case PaymentCode::OfferPrinted:
            invoicing::makeSaleInvoice(till, invoicing::InvoiceDocumentKind::Offer);
            break;
        case PaymentCode::OrderWithReceiptCopy:
        case PaymentCode::OfferWithReceiptCopy:
            devices::dispatchPrintList(till, core::DocumentKind::receiptCopy);
            // Printed, or the cashier was told what failed: the next start has nothing to offer.
            devices::settleSpooledReceipt(till);
            break;
        default:
            break;
    }
}

std::vector<std::string> listTexts(const ui::ListBox& list) {
    std::vector<std::string> texts;
    for (int i = 0; i < list.listCount(); ++i) texts.push_back(list.items().at(i).text);
    return texts;
}

void restoreList(ui::ListBox& list, const std::vector<std::string>& texts) {
    list.clear();
    ui::ListControl::Filling filling(list);
    for (const std::string& text : texts) filling.add(text);
}

// The terminal moved the money before the commit failed: the cashier must know, and the call
// stays recorded until a voucher takes it (or the terminal refunds a charge).
void tellTerminalCharged(core::Till& till) {
    const TerminalRecord record = readTerminalRecord(till);
    const auto* charge = std::get_if<TerminalCharge>(&record);
    const std::string what =
        charge ? describeTerminalCharge(*charge) : "viite "_w + till.sale.emvCardReference;
    const bool refund = charge ? charge->kind == cards::emv_kind::kRefund
                               : till.sale.payment.exactTotal < platform::Currency{};
    // A call whose approval could not be recorded stands as asked: the next payment on the
    // terminal asks about it rather than offer it.
    const std::string next =
        charge && charge->state == TerminalCallState::Asked
            ? (refund ? "kun maksat uudelleen maksupäätteellä, vastaa Kyllä kysymykseen, "
                        "hyvittikö maksupääte kortin, niin tosite tallennetaan sillä."_w
                      : "kun maksat uudelleen maksupäätteellä, vastaa Kyllä kysymykseen, "
                        "hyväksyikö maksupääte veloituksen, niin tosite tallennetaan sillä."_w)
        : refund ? "kun maksat uudelleen maksupäätteellä, voit tallentaa tositteen tällä "
                   "hyvityksellä, eikä korttia hyvitetä toista kertaa."_w
                 : "kun maksat uudelleen maksupäätteellä, voit tallentaa tositteen tällä "
                   "veloituksella tai hyvittää sen kortille."_w;
    till.boxes.show((refund ? "Maksupääte on jo hyvittänyt kortin ("_w
                            : "Maksupääte on jo veloittanut kortin ("_w) +
                        what + "), mutta tositetta ei tallennettu. "_w +
                        (refund ? "Hyvitys"_w : "Veloitus"_w) + " on kirjattu kassalle: "_w + next +
                        " Päivän lopetus muistuttaa siitä, kunnes se on hoidettu."_w,
                    ui::kOkOnly + ui::kIconExclamation, " VIRHETILANNE");
}

}  // namespace

ReceiptListsBefore::ReceiptListsBefore(const SaleWindow& w)
    : receipt_(listTexts(w.myylista)), slip_(listTexts(w.myylistc)) {
    const int rows = static_cast<int>(w.myykuitti.lines().size());
    for (int n = 0; n < rows; ++n) {
        const ui::PrintedRow* row = w.myykuitti.row(n);
        picture_.push_back(row != nullptr ? *row : ui::PrintedRow{});
    }
}

void ReceiptListsBefore::restore(SaleWindow& w) const {
    restoreList(w.myylista, receipt_);
    restoreList(w.myylistc, slip_);
    restorePicture(w);
}

void ReceiptListsBefore::restorePicture(SaleWindow& w) const {
    ui::PictureBox& picture = w.myykuitti;
    const ui::Color colour = picture.foreColor();
    const bool bold = picture.fontBold();
    picture.cls();
    for (const ui::PrintedRow& row : picture_) {
        picture.setForeColor(row.foreColor);
        picture.setFontBold(row.bold);
        picture.print(row.text);
    }
    picture.setForeColor(colour);
    picture.setFontBold(bold);
}

void returnAfterUnstoredCommit(core::Till& till, const ReceiptListsBefore& before) {
    SaleWindow& w = saleWindow(till);
    core::waitWindow(till).hide();
    before.restore(w);
    w.mapic[0].setVisible(false);
    w.maline.setVisible(true);
    w.Annettu[0].setVisible(true);
    w.malab[1].setVisible(true);
    w.Annettu[2].setEnabled(true);
    resetPaidField(till);
}

void returnAfterEscapedStep(core::Till& till, const ReceiptListsBefore& before) {
    SaleWindow& w = saleWindow(till);
    w.APUTXT.setVisible(false);
    returnAfterUnstoredCommit(till, before);
}

void lowerCardPartRest(core::Till& till, platform::Currency paidByCard) {
    const platform::Currency rest = amountValue(till.sale.cardPartPaymentRest);
    if (till.sale.paymentOnlyMode == 0 || rest == platform::Currency{}) return;
    till.sale.cardPartPaymentRest = core::formatTwoDecimals(rest - paidByCard);
}

namespace {

// The receipt's closing texts and the voucher's commit; false when the voucher was not stored
// (the cashier has been told why, except of a terminal's charge).
bool composeAndCommit(core::Till& till, const TenderStep& step, SaleWindow& w) {
    const bool goodsLines = w.hasGoodsLines();
    if (till.sale.paymentOnlyMode == 0) {
        w.mapic[0].setVisible(true);
        w.refresh();
        w.maline.setVisible(false);
        if (!goodsLines) {
            devices::composeReceiptText(till, devices::receipt_text::kAccountStatement);
            devices::composeReceiptBlock(till, devices::receipt_block::kStatementAsReceipt);
        }
    }
    devices::composeReceiptText(till, devices::receipt_text::kTotalPart);
    if (paidByCardOrTerminal(step.code) && step.tenderDifference < platform::Currency{}) {
        core::showMessage(till, core::Message::cardPaidPart);
    }
    if (asksInvoiceQuestions(step.code)) askInvoiceQuestions(till, w);

    core::WaitWindow& wait = core::waitWindow(till);
    wait.show();
    wait.refresh();
    // The closing part ("Maksettu", the change, the voucher number) goes with the voucher, but the
    // screen shows it only once the voucher is stored: a wait for another till's change draws the
    // window meanwhile.
    const ReceiptListsBefore unpaid(w);
    devices::composeReceiptText(till, devices::receipt_text::kClosingPart);
    const ReceiptListsBefore paid(w);
    unpaid.restorePicture(w);
    if (!commitSaleVoucher(till)) return false;
    paid.restorePicture(w);
    return true;
}

}  // namespace

void runClosingSequence(core::Till& till, const TenderStep& step) {
    SaleWindow& w = saleWindow(till);
    const ReceiptListsBefore before(w);
    bool stored = false;
    try {
        stored = composeAndCommit(till, step, w);
    } catch (const platform::FileError& error) {
        // The closing texts write too (a customer's key made for the address lines), and the
        // commit passes on no error of its own after its commit point: nothing is stored.
        returnAfterUnstoredCommit(till, before);
        tellSaleNotStored(till, error);
        if (step.code == PaymentCode::Emv) tellTerminalCharged(till);
        return;
    }
    if (!stored) {
        if (step.code == PaymentCode::Emv) tellTerminalCharged(till);
        returnAfterUnstoredCommit(till, before);
        return;
    }
    // The voucher is stored: whatever fails now, the sale is paid and goes on to its after-sale
    // options, never back to the payment.
    if (!step.storedCaption.empty()) w.malab[1].setCaption(step.storedCaption);
    if (core::isStoredDocument(step.code)) {
        printStoredDocument(till, step.code, [&] { printDocument(till, step.code); });
    } else {
        runAfterStoredPayment(till, "asiakirjan tulostus", [&] {
            const core::PrintAfterCommit printing = storedVoucherPrints(
                till, step.code == PaymentCode::Invoice ? StoredDocument::Invoice
                                                        : StoredDocument::Receipt);
            printDocument(till, step.code);
        });
    }
    runAfterStoredPayment(till, "maksun osasumman kirjaus", [&] {
        if (till.sale.payment.cardPartOfSplit) {
            w.mop[4].setEnabled(false);
            if (isImprintedCard(step.code)) lowerCardPartRest(till, till.sale.payment.tendered);
        }
        if (step.code == PaymentCode::Emv)
            lowerCardPartRestByTerminal(till, till.sale.payment.tendered);
    });
    w.mapic[1].setVisible(true);
    till.app->doEvents();
    w.mop[0].setFocus();
    core::waitWindow(till).hide();
    w.refresh();
}

}  // namespace sale
