#pragma once
// The run-wide values of the till sale.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/currency.h"
#include "sale/payment_in_progress.h"
#include "sale/sale_line_record.h"

namespace sale {

struct SaleState {
    // The sale being rung up: lines 1 to saleLineCount; element 0 carries the running total in its
    // lineTotal. A count below 1 means that no sale is open.
    std::vector<SaleLineRecord> saleLines = std::vector<SaleLineRecord>(1);
    int16_t saleLineCount = 0;
    // The line count of the voucher committed last: its lines stay in saleLines for the invoice
    // text and the warranty certificates after the commit has closed the sale.
    int16_t previousSaleLineCount = 0;
    // The number of the voucher committed last ("000004"), which its documents print after.
    std::string storedVoucher;
    // Where the invoice of the voucher committed last is stored ("<data folder>00001.lku"), made or
    // still owed by its mark: after-sale option 3 prints exactly it again. Empty when the voucher
    // makes no invoice.
    std::string storedInvoiceDocument;
    // The number of the offer or order stored last (its series' number), which its print names.
    int32_t storedDocumentNumber = 0;
    // The line totals of the current sale per VAT percent 0 to 100, for the VAT table of the
    // closing receipt.
    std::array<Currency, 101> saleVatTotals{};
    // The VAT percent that F12 in the product code field forces on the next product line; 0: the
    // product's own VAT applies.
    int16_t exportSaleVatRate = 0;
    // The price text the product lookup put into the price field: a price field that differs from
    // it was typed by hand.
    std::string lastPriceText;

    // -1 while the payment frame handles a money movement without goods lines: a cash withdrawal
    // ("Käteisnosto"), a cash deposit ("Käteispano") or the card part of a split payment
    // ("Korttimaksu"); 0 otherwise.
    int16_t paymentOnlyMode = 0;
    bool inMoneyMovement() const { return paymentOnlyMode != 0; }
    // The amount still to be paid by card after a cash part payment that the cashier agreed to
    // settle by card, as an amount text; empty (or a zero amount) when there is none.
    std::string cardPartPaymentRest;
    // The payment the payment frame is taking.
    PaymentInProgress payment;
    // The posting text asked for a cash movement in paymentOnlyMode.
    std::string postingText;
    // How many lines the scrolled view of the on-screen receipt stands back from the end of the
    // receipt; 0 when it shows the end.
    int32_t receiptScrollOffset = 0;
    // -1 when "/" was the first character typed into the paid field: the card's floor limit then
    // counts as 0; 0 otherwise.
    int16_t floorLimitOverride = 0;
    // True while entering the paid field with a card expiry typed runs the tender step again, so
    // that a refusal focusing the field once more does not start the step over and over.
    bool tenderStepOnEntry = false;
    // What the EMV terminal answered for the payment in hand: its result code ("3", "4", "5" or
    // another) and the card reference that the closing record keeps.
    std::string emvResultCode;
    std::string emvCardReference;
    // The identity of the terminal call the voucher being stored takes (its record's, read in the
    // commit's bracket), which its closing record carries; empty when none stands.
    std::string emvCallId;
    // The amount of that payment in whole cents, always positive: the credit receipt refunds it.
    int32_t emvAmountCents = 0;
    // The terminal's receipt text of a refund made for the credit receipt of that payment whose
    // credit voucher was not stored: a retry prints it again instead of refunding twice.
    std::optional<std::string> emvRefundReceiptText;

    // Line n of the current sale (1 .. saleLineCount), the vector grown as needed.
    SaleLineRecord& line(int16_t n) {
        if (saleLines.size() <= static_cast<std::size_t>(n)) saleLines.resize(n + 1);
        return saleLines[static_cast<std::size_t>(n)];
    }
};

}  // namespace sale
