#include "sale/voucher_commit.h"

#include <cstdio>
#include <exception>
#include <optional>
#include <string>

#include "cards/card_payment_record.h"
#include "core/amount_format.h"
#include "core/date_format.h"
#include "core/item_index.h"
#include "core/journal.h"
#include "core/key_register.h"
#include "core/messages.h"
#include "core/number_series.h"
#include "core/record_files.h"
#include "core/till.h"
#include "core/write_mode_scope.h"
#include "dayclose/monthly_account_sales.h"
#include "devices/a4_sale_documents.h"
#include "devices/cash_drawer.h"
#include "devices/owed_receipt.h"
#include "devices/print_dispatch.h"
#include "devices/print_list_copy.h"
#include "devices/receipt_text.h"
#include "invoicing/account_balance.h"
#include "invoicing/invoice_text_file.h"
#include "invoicing/owed_invoice.h"
#include "invoicing/owed_invoice_recording.h"
#include "invoicing/owed_paid_printing.h"
#include "platform/text.h"
#include "products/serial_stock.h"
#include "sale/closing_fields.h"
#include "sale/field_value.h"
#include "sale/payment_codes.h"
#include "sale/sale_documents.h"
#include "sale/sale_line_checks.h"
#include "sale/sale_line_entry.h"
#include "sale/sale_state.h"
#include "sale/sale_window.h"
#include "sale/stored_payment_steps.h"
#include "sale/terminal_charge.h"
#include "ui/message_box.h"

namespace sale {

namespace {

using platform::Currency;
using namespace platform::literals;

constexpr int32_t kLastVoucherNumber = 999'999;

std::string digits(int32_t value, int width) {
    char text[16];
    std::snprintf(text, sizeof text, "%0*d", width, value);
    return text;
}

bool isGoodsLine(const SaleLineRecord& line) {
    return !platform::trim(line.itemCode.view()).empty();
}

// What the voucher reads of the sale window once, at its start.
struct VoucherTotals {
    std::string customerCode;
    bool hasLines = false;
    Currency exactTotal;
    Currency totalToPay;
    Currency tendered;
    core::PaymentFrameKind frame = core::PaymentFrameKind::Payment;
};

VoucherTotals readVoucherTotals(core::Till& till) {
    SaleWindow& w = saleWindow(till);
    const PaymentInProgress& payment = till.sale.payment;
    return {w.akoodi0.text(),   w.hasGoodsLines(), payment.exactTotal,
            payment.totalToPay, payment.tendered,  payment.frame};
}

// The number the voucher series gives next: 1 after the last six-digit number.
std::string predictedVoucherNumber(core::Till& till) {
    const int32_t current = core::advanceNumberSeries(till, 1, 0);
    return digits(current >= kLastVoucherNumber ? 1 : current + 1, 6);
}

// The fields every record of the voucher shares; each record is composed over them in turn.
core::LogRecord commonFields(core::Till& till, const std::string& voucher, int32_t keyRecordNumber,
                             PaymentCode paymentCode) {
    core::LogRecord record;
    record.voucherNumber = voucher;
    record.eventTime = till.transactionTime;
    record.storeId = till.storeRecord.storeId;
    record.tillId = till.storeRecord.tillId;
    record.userCode = till.signIn.sellerCode;
    record.keyRecordNumber = keyRecordNumber;
    record.accountEventKind = codeNumber(paymentCode);
    return record;
}

core::LogTextRecord textRecordOf(const core::LogRecord& common, core::LogRecordType type) {
    core::LogTextRecord text;
    text.setType(type);
    text.voucherNumber = common.voucherNumber;
    text.lineNumber = common.lineNumber;
    text.eventTime = common.eventTime;
    text.storeId = common.storeId;
    text.tillId = common.tillId;
    text.userCode = common.userCode;
    text.keyRecordNumber = common.keyRecordNumber;
    return text;
}

bool isSerialNumberProduct(core::Till& till, const products::ProductRecord& product) {
    const std::string name = platform::trim(product.name.view());
    const std::string marker = till.registry.get("Asiakas", "IMEI", "");
    return name.ends_with('/') && !marker.empty() &&
           product.notes.view().find(marker) != std::string_view::npos;
}

// The "T" record of a line whose text says more than its product's name; its number, or 0.
int32_t appendLineText(core::Till& till, const core::LogRecord& record, const SaleLineRecord& line,
                       const products::ProductRecord& product) {
    const std::string name = platform::trimRight(product.name.view());
    if (platform::trimRight(line.lineText.view()) == name) return 0;
    core::LogTextRecord text = textRecordOf(record, core::LogRecordType::SaleLineText);
    text.itemCode = line.itemCode;
    text.amount1 = times(line.quantity, line.unitPrice);
    text.lineText = platform::mid(line.lineText.view(), static_cast<long>(name.size()) + 1);
    const int32_t number = core::appendLogTextRecord(till, text);
    if (isSerialNumberProduct(till, product)) {
        products::updateSerialStockAtSale(
            till, wholeUnits(line.quantity), platform::trim(line.itemCode.view()),
            record.recordType.str() + record.voucherNumber.str() + "-" + record.lineNumber.str() +
                "\t" + core::formatDateLong(till.transactionTime),
            platform::trim(text.lineText.view()));
    }
    return number;
}

// The line's record is composed over `record`, which keeps it for the next line.
void commitGoodsLine(core::Till& till, core::LogRecord& record, const SaleLineRecord& line) {
    const core::FoundItem found = core::findItemByCode(till, line.itemCode.view());
    if (!found.product) {
        throw std::runtime_error("tuote " + line.itemCode.trimmed() + " puuttuu");
    }
    const int32_t productNumber = found.recordNumber;
    products::ProductRecord product = *found.product;
    record.setType(product.countsStock() ? core::LogRecordType::SaleLine
                                         : core::LogRecordType::SaleLineOutsideStock);
    record.itemCode = line.itemCode;
    record.amount1 = line.listPrice;
    record.amount2 = line.unitPrice;
    record.amount3 = line.quantity;
    record.amount4 = product.stockQuantity;
    record.amount5 = product.averagePrice;
    record.attribute = line.vatPercent;
    record.productChainLink = product.lastLogRecord;
    const bool taxFree =
        product.notes.view().find("{-}") != std::string_view::npos && line.vatPercent == 0;
    record.documentText = taxFree ? "-" : "";
    record.extra = line.benefitKeyRecord;
    record.link = appendLineText(till, record, line, product);
    const int32_t number = core::appendLogRecord(till, record);

    product.lastLogRecord = number;
    if (product.countsStock()) product.stockQuantity -= line.quantity;
    product.lastTouchedAt = till.transactionTime;
    core::writeRecord(till.files.at(core::kItemSlot), productNumber, product);
    till.currentProduct = product;
}

void commitFreeTextLine(core::Till& till, const core::LogRecord& record,
                        const SaleLineRecord& line) {
    core::LogTextRecord text = textRecordOf(record, core::LogRecordType::FreeText);
    text.lineText = line.lineText.view();
    core::appendLogTextRecord(till, text);
}

// The closing record's amounts by the voucher's kind ("A" or "N"), before the fields by code.
void fillClosingAmounts(const core::Till& till, core::LogRecord& record,
                        const VoucherTotals& totals) {
    const bool paymentOnly = till.sale.paymentOnlyMode != 0;
    record.setType(paymentOnly ? core::LogRecordType::MoneyMovement
                               : core::LogRecordType::VoucherClose);
    record.lineNumber = digits(till.sale.saleLineCount + 1, 3);
    record.itemCode = "";
    record.documentText = "";
    record.amount1 = Currency{};
    record.amount2 = totals.exactTotal;
    record.amount4 = totals.totalToPay;
    record.amount5 = totals.tendered;
    record.accountEventKind = 0;
    record.link = 0;
    record.extra = 0;
    if (paymentOnly) {
        record.amount3 = totals.frame == core::PaymentFrameKind::CardPayment
                             ? Currency::fromUnits(-1)
                             : Currency{};
        if (totals.frame == core::PaymentFrameKind::CashDeposit) {
            record.amount2 = -record.amount2;
            record.amount4 = -record.amount4;
            record.amount5 = -record.amount5;
        }
        return;
    }
    record.amount3 = record.amount2 - record.amount4;
    // The card pays the rest of a part payment: nothing was rounded.
    if (totals.tendered == Currency{} && amountValue(till.sale.cardPartPaymentRest) != Currency{}) {
        record.amount3 = Currency{};
        record.amount4 = record.amount2;
    }
}

struct BalanceChange {
    bool changes = false;
    Currency newBalance;
    // A sale on the customer's sales account for the monthly account-sale file: added once the
    // voucher is written whole, so that a voucher taken back never leaves its amount there.
    std::optional<Currency> monthlyAccountSale;
};

// Step 3 of the closing record: the fields by code, and the balance an account sale or payment
// gives. The code may become 2 or -2 (a sale on account without receivables).
BalanceChange closeByCode(core::Till& till, core::LogRecord& record, PaymentCode& paymentCode,
                          const VoucherTotals& totals) {
    record.attribute = codeNumber(paymentCode);
    fillClosingFieldsByCode(till, record, paymentCode);
    BalanceChange change;
    const Currency balance = till.keyRecord.amount;
    const auto accountSale = [&] {
        change = {true, cutToCents(balance - record.amount4), std::nullopt};
        record.accountEventKind = 1;
        checkCreditLimit(till, change.newBalance);
    };
    if (paymentCode == PaymentCode::CollectiveInvoice) accountSale();
    if (paymentCode == PaymentCode::SalesAccount || paymentCode == PaymentCode::Invoice) {
        if (till.registry.get("Asiakas", "Reskontra", "On") == "On") {
            accountSale();
        } else {
            if (till.registry.get("Tilit", "MyyntiErittely", "") == "Rerez" &&
                paymentCode == PaymentCode::SalesAccount) {
                change.monthlyAccountSale = record.amount4;
            }
            paymentCode = isInternalSale(till) ? PaymentCode::InternalWithoutReceivables
                                               : PaymentCode::WithoutReceivables;
            record.attribute = codeNumber(paymentCode);
        }
    }
    if (!totals.hasLines && till.sale.paymentOnlyMode == 0) {
        change = {true, cutToCents(balance + record.amount2), std::nullopt};
        record.accountEventKind = -1;
    }
    return change;
}

// Both copies of the customer's key record, the index copy first.
void writeCustomerKey(core::Till& till, const core::KeyRecord& key) {
    core::writeRecord(till.files.at(core::kKeyIndexSlot), till.lastKeyIndexPosition, key);
    core::writeRecord(till.files.at(core::kKeySlot), till.lastKeyRecordNumber, key);
    till.keyRecord = key;
}

// Steps 1 to 9, inside the bracket; the products are known to be there. Returns the code the
// voucher was stored under; `monthlyNotice` gets what the monthly account-sale file has to say.
PaymentCode writeVoucher(core::Till& till, PaymentCode paymentCode, const VoucherTotals& totals,
                         int32_t keyRecordNumber, std::string& monthlyNotice) {
    SaleState& sale = till.sale;
    const std::string voucher = predictedVoucherNumber(till);
    core::LogRecord record = commonFields(till, voucher, keyRecordNumber, paymentCode);
    for (int16_t n = 1; n <= sale.saleLineCount; ++n) {
        const SaleLineRecord& line = sale.line(n);
        record.lineNumber = digits(n, 3);
        record.accountEventKind = codeNumber(paymentCode);
        if (isGoodsLine(line)) {
            commitGoodsLine(till, record, line);
        } else {
            commitFreeTextLine(till, record, line);
        }
    }

    record = commonFields(till, voucher, keyRecordNumber, paymentCode);
    fillClosingAmounts(till, record, totals);
    core::findOrCreateKeyRecord(till, "A" + totals.customerCode);
    const BalanceChange change = closeByCode(till, record, paymentCode, totals);

    core::KeyRecord key = till.keyRecord;
    record.keyRecordNumber = key.recordNumber;
    record.link = key.lastEventRecord;
    const int32_t closingNumber = core::logRecordCount(till) + 1;
    const bool movesBalance =
        sale.paymentOnlyMode == 0 &&
        (!totals.hasLines || paymentCode == PaymentCode::CollectiveInvoice ||
         paymentCode == PaymentCode::SalesAccount || paymentCode == PaymentCode::Invoice);
    if (movesBalance && change.changes) {
        record.amount1 = key.amount;
        key.amount = change.newBalance;
        key.lastEventRecord = closingNumber;
    } else {
        key.lastEventRecord = -closingNumber;
    }
    if (sale.paymentOnlyMode == 0 && !totals.hasLines && key.amount == Currency{}) {
        core::deleteWithBracket(till, invoicing::pendingInvoiceLinesPath(till, key.recordNumber));
    }
    writeCustomerKey(till, key);

    record.productChainLink = core::advanceNumberSeries(till, 5, 1);
    core::appendLogRecord(till, record);

    sale.previousSaleLineCount = sale.saleLineCount;
    if (paymentCode == PaymentCode::WithoutReceivables ||
        paymentCode == PaymentCode::InternalWithoutReceivables ||
        paymentCode == PaymentCode::CollectiveInvoice || paymentCode == PaymentCode::Invoice ||
        paymentCode == PaymentCode::Emv) {
        // The voucher being committed names the sale's mail file and heads its collective block.
        invoicing::writeInvoiceTextFile(
            till, invoiceTextOfSale(till, paymentCode, record.keyRecordNumber,
                                    static_cast<int32_t>(platform::leadingNumber(voucher))));
    }
    core::advanceNumberSeries(till, 1, 1);
    sale.saleLineCount = 0;
    if (paymentCode == PaymentCode::TypedCard || paymentCode == PaymentCode::MagneticTrack) {
        cards::writeCardPaymentRecord(till);
    }
    if (change.monthlyAccountSale) {
        monthlyNotice = dayclose::accumulateMonthlyAccountSale(
            till, *change.monthlyAccountSale, platform::left(totals.customerCode, 11));
    }
    return paymentCode;
}

void openDrawerAndPrint(core::Till& till) {
    if (till.registry.get("Kuitit", "LaatikkoEnsin", "On") == "On") {
        devices::openCashDrawer(till);
        devices::dispatchPrintList(till, core::DocumentKind::saleReceipt);
    } else {
        devices::dispatchPrintList(till, core::DocumentKind::saleReceipt);
        devices::openCashDrawer(till);
    }
}

// After the receipt of a stored voucher: the customer's account statement when a balance stands
// (not after a terminal's payment), and the warranty certificates of its lines.
void printStatementAndCertificates(core::Till& till, PaymentCode storedCode) {
    if (storedCode != PaymentCode::Emv &&
        invoicing::getCustomerAccountBalance(till, saleWindow(till).akoodi0.text()) != Currency{}) {
        devices::composeReceiptText(till, devices::receipt_text::kAccountStatement);
    }
    const core::PrintAfterCommit certificates =
        storedVoucherPrints(till, StoredDocument::WarrantyCertificates);
    devices::composeReceiptText(till, devices::receipt_text::kWarrantyCertificates);
}

bool commitVoucher(core::Till& till, core::WriteModeScope& bracket, PaymentCode paymentCode,
                   const VoucherTotals& totals, const std::string& settledFile) {
    SaleState& sale = till.sale;
    const int16_t lineCount = sale.saleLineCount;
    const int16_t previousCount = sale.previousSaleLineCount;
    PaymentCode storedCode = paymentCode;
    std::string monthlyNotice;
    std::string voucher, a4Docs;  // its number, and the A4 documents its commit composed
    // A document whose data stops its composition is told once the bracket is left: while a box
    // is on the screen under the writer lock, every other till waits.
    ui::HeldBoxes composing(till.boxes);
    // The sale stays open to be paid again, and the cashier is told why.
    const auto notStored = [&](const std::exception& error) {
        composing.showHeld();
        sale.saleLineCount = lineCount;
        sale.previousSaleLineCount = previousCount;
        tellSaleNotStored(till, error);
        return false;
    };
    try {
        const int32_t keyRecordNumber =
            core::findOrCreateKeyRecord(till, "A" + totals.customerCode);
        // The terminal's call carries the number its voucher is stored under before the commit,
        // so that the journal shows the voucher taken whatever becomes of the record after it.
        voucher = predictedVoucherNumber(till);
        if (paymentCode == PaymentCode::Emv)
            sale.emvCallId = bindTerminalChargeToVoucher(till, voucher);
        storedCode = writeVoucher(till, paymentCode, totals, keyRecordNumber, monthlyNotice);
        // The receipt reaches the spool only after the commit: the commit carries the fact that
        // it is owed, so that a till stopped in between names the voucher at its next start.
        devices::recordOwedReceipt(till, voucher);
        // So is the invoice, stored in a bracket of its own after this one, and so are the A4
        // documents of a sale paid at the till, composed here so that this commit decides them.
        if (paymentCode == PaymentCode::Invoice) invoicing::recordOwedInvoice(till, voucher);
        a4Docs = composing.during([&] {
            return invoicing::recordOwedPaidDocuments(till, voucher,
                                                      devices::a4SaleDocuments(till));
        });
        if (!settledFile.empty()) {
            core::deleteWithBracket(till, settledFile,
                                    "Automaattilasku on laskutettu: poista tiedosto, ettei sitä "
                                    "laskuteta uudelleen."_w);
        }
    } catch (const std::exception& error) {
        // Nothing of the voucher stays: not its lines, its stock, its balance or a new customer.
        try {
            bracket.abandon();
        } catch (const std::exception& rollbackError) {
            // The journal keeps the voucher undoable; the next bracket or start takes it back.
            return notStored(rollbackError);
        }
        return notStored(error);
    }
    // A leave that failed before the commit point has taken the voucher back (or left it to the
    // next bracket or start to take back).
    if (!leaveStoringBracket(till, bracket, notStored)) return false;
    composing.showHeld();
    sale.storedVoucher = voucher;
    sale.storedInvoiceDocument.clear();
    till.devices.saleA4Documents = a4Docs;
    const core::PrintAfterCommit printing = storedVoucherPrints(till);
    // The voucher carries the terminal's charge now: its record goes (one left standing is
    // known by the voucher that took it, and goes at its next reading).
    if (paymentCode == PaymentCode::Emv) {
        runAfterStoredPayment(till, "maksupäätteen kirjauksen poisto"_w,
                              [&] { closeTerminalChargeAfterVoucher(till); });
    }
    if (!monthlyNotice.empty()) {
        till.boxes.show(monthlyNotice, ui::kOkOnly + ui::kIconExclamation, " VIRHETILANNE");
    }

    // The voucher is stored: the customer gets the change and the receipt whatever fails now.
    runAfterStoredPayment(till, "kassalaatikon avaus tai kuitin tulostus"_w,
                          [&] { openDrawerAndPrint(till); });
    // Printed, or the cashier was told what failed: the next start has nothing to offer.
    runAfterStoredPayment(till, "kuitin tulostusmerkinnän poisto"_w,
                          [&] { devices::settleOwedReceipt(till); });
    runAfterStoredPayment(till, "tiliotteen tai takuutodistusten tulostus",
                          [&] { printStatementAndCertificates(till, storedCode); });
    return true;
}

// The sale in memory is the voucher the window shows: lines when the window says the voucher has
// them, none in a money movement or an account payment, and no more than the line numbers
// allow. Otherwise the cashier is told, before anything is written.
bool saleMatchesWindow(core::Till& till, const SaleWindow& w) {
    const int16_t lines = till.sale.saleLineCount;
    const bool windowHasLines = till.sale.paymentOnlyMode == 0 && w.hasGoodsLines();
    if ((lines >= 1) == windowHasLines && lines <= kMostSaleLines) return true;
    till.boxes.show(
        " Tositetta ei tallennettu: myynnin rivit eivät vastaa näytön kuittia."_w
        "\nMyynti on yhä auki. Tarkista kuitin rivit ja maksa uudelleen, tai tyhjennä "
        "tosite ja aloita alusta."_w,
        ui::kOkOnly + ui::kIconStop, " VIRHETILANNE");
    return false;
}

// A sale on invoice, or an offer or order printed on paper, writes the owed document's mark
// anew: the invoice an earlier one still owes is made first, and an owed print offered. While it
// cannot be, the sale is not stored.
bool earlierInvoiceMade(core::Till& till) {
    const std::optional<PaymentCode> code = till.sale.payment.code;
    const bool writesMark =
        code == PaymentCode::Invoice || code == PaymentCode::OfferPrinted ||
        code == PaymentCode::OrderPrinted ||
        (code && core::isPaidAtTill(*code) && devices::receiptPortIsA4(till, ""));
    if (!writesMark || !invoicing::owedInvoiceStands(till)) return true;
    if (invoicing::makeOwedInvoice(till, true)) return true;
    till.boxes.show(
        " Tositetta ei tallennettu: edellisen myynnin lasku tai asiakirjan tulostus on yhä "
        "tekemättä."_w
        "\nMyynti on yhä auki. Kun levy toimii, maksa uudelleen: edellinen tehdään ensin."_w,
        ui::kOkOnly + ui::kIconStop, " VIRHETILANNE");
    return false;
}

}  // namespace

bool commitSaleVoucher(core::Till& till) {
    return commitSaleVoucher(till, std::string());
}

bool commitSaleVoucher(core::Till& till, const std::string& settledFile) {
    SaleWindow& w = saleWindow(till);
    if (!saleMatchesWindow(till, w)) return false;
    if (!earlierInvoiceMade(till)) return false;
    std::optional<core::WriteModeScope> bracket;
    try {
        bracket.emplace(till);
    } catch (const core::WriteDeclined&) {
        // The cashier gave the commit up: the sale stays on the screen to be paid again.
        return false;
    }
    // The tender step has set the code; an empty tag would read as 0, the typed card.
    const PaymentCode paymentCode = till.sale.payment.code.value_or(PaymentCode::TypedCard);
    // Every product of the voucher is looked up before anything is written: a voucher that
    // cannot be written whole is not begun.
    for (int16_t n = 1; n <= till.sale.saleLineCount; ++n) {
        const SaleLineRecord& line = till.sale.line(n);
        if (isGoodsLine(line) && !core::findItemByCode(till, line.itemCode.view()).found()) {
            bracket->commit();
            core::showMessage(till, core::Message::productNotInRegister);
            return false;
        }
    }
    const bool paidEnabled = w.Annettu[0].enabled();
    const bool totalEnabled = w.Annettu[2].enabled();
    w.Annettu[0].setEnabled(false);
    w.Annettu[2].setEnabled(false);
    const bool stored =
        core::isStoredDocument(paymentCode)
            ? storeSaleDocument(till, *bracket, paymentCode)
            : commitVoucher(till, *bracket, paymentCode, readVoucherTotals(till), settledFile);
    if (!stored) {
        // The sale stays open: the cashier may pay it again.
        w.Annettu[0].setEnabled(paidEnabled);
        w.Annettu[2].setEnabled(totalEnabled);
    }
    return stored;
}

}  // namespace sale
