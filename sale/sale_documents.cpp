#include "sale/sale_documents.h"

#include <cctype>
#include <cstdio>
#include <exception>

#include "core/amount_format.h"
#include "core/key_register.h"
#include "core/messages.h"
#include "core/number_series.h"
#include "core/other_till_words.h"
#include "core/record_files.h"
#include "core/till.h"
#include "core/write_mode_scope.h"
#include "devices/owed_receipt.h"
#include "invoicing/invoice_question_dialog.h"
#include "invoicing/invoice_text_file.h"
#include "invoicing/owed_invoice_recording.h"
#include "platform/file.h"
#include "platform/text.h"
#include "sale/field_value.h"
#include "sale/sale_state.h"
#include "sale/sale_window.h"
#include "sale/stored_document_dialog.h"
#include "sale/stored_payment_steps.h"

namespace sale {

namespace {

using namespace platform::literals;

// A recipe belongs to no customer.
constexpr int32_t kNoCustomerKey = 0;

std::string lastFour(const std::string& text) {
    return platform::right("0000" + text, 4);
}

// "<last 4 hex digits of the key record><last 4 of the number>.0BX" or ".0BT".
std::string documentName(int32_t keyRecordNumber, int32_t number, bool offer) {
    return documentKeyPrefix(keyRecordNumber) + lastFour(std::to_string(number)) +
           (offer ? ".0BX" : ".0BT");
}

// The copy of lasku.tmp, on the disk whole before its name appears, and part of the bracket's
// change: a rollback takes it away with the number it was stored under.
void storeInvoiceTextCopy(core::Till& till, const std::string& path) {
    const std::string text =
        platform::File::openSharedRead(platform::resolvePath(till.workFolder + "lasku.tmp"))
            .readAll();
    core::replaceWithBracket(till, path, text);
    till.app->form<StoredDocumentDialog>().setMark({StoredDocumentMark::Kind::Written, path});
}

void closeSale(core::Till& till) {
    till.sale.previousSaleLineCount = till.sale.saleLineCount;
    till.sale.saleLineCount = 0;
}

void storeOfferOrOrder(core::Till& till, PaymentCode paymentCode) {
    const int32_t key = core::findOrCreateKeyRecord(till, "A" + saleWindow(till).akoodi0.text());
    closeSale(till);
    invoicing::writeInvoiceTextFile(
        till, invoiceTextOfSale(till, paymentCode, key, core::advanceNumberSeries(till, 1, 0)));
    const bool offer = isOffer(paymentCode);
    std::string path;
    int32_t number = 0;
    do {
        number =
            core::advanceNumberSeries(till, offer ? core::kOfferSeries : core::kOrderSeries, 1);
        path = till.dataFolder + documentName(key, number, offer);
    } while (platform::fileExists(path));
    storeInvoiceTextCopy(till, path);
    // The paper document prints only after the commit: the commit carries the fact that it is
    // owed, so that a till stopped in between names the document at its next start.
    if (paymentCode == PaymentCode::OfferPrinted || paymentCode == PaymentCode::OrderPrinted) {
        invoicing::recordOwedPrint(till,
                                   offer ? invoicing::InvoiceDocumentKind::Offer
                                         : invoicing::InvoiceDocumentKind::OrderConfirmation,
                                   number);
    } else if (paymentCode == PaymentCode::OfferWithReceiptCopy ||
               paymentCode == PaymentCode::OrderWithReceiptCopy) {
        devices::recordOwedCopy(
            till, offer ? devices::OwedReceiptOf::Offer : devices::OwedReceiptOf::Order, number);
    }
    till.sale.storedDocumentNumber = number;
}

void storeRecipe(core::Till& till, PaymentCode paymentCode, const std::string& quickCode) {
    closeSale(till);
    invoicing::writeInvoiceTextFile(till, invoiceTextOfSale(till, paymentCode, kNoCustomerKey,
                                                            core::advanceNumberSeries(till, 1, 0)));
    const bool ix = paymentCode == PaymentCode::RecipeByQuickCode;
    storeInvoiceTextCopy(till, till.dataFolder + quickCode + (ix ? ".0IX" : ".0ID"));
    // The other kind goes with the commit, never when the new recipe is taken back.
    const std::string other =
        platform::resolvePath(till.dataFolder + quickCode + (ix ? ".0ID" : ".0IX"));
    if (platform::fileExists(other)) core::deleteWithBracket(till, other);
}

// Goods rows: the code in 13 columns, the text, a TAB and the quantity; text rows: 13 blanks and
// the 36-character text.
void appendAutomaticRows(core::Till& till, const std::string& path) {
    std::string text;
    if (platform::fileExists(path)) {
        text = platform::File::openSharedRead(platform::resolvePath(path)).readAll();
    }
    const SaleState& sale = till.sale;
    for (int16_t n = 1; n <= sale.saleLineCount; ++n) {
        const SaleLineRecord& line = sale.saleLines.at(static_cast<std::size_t>(n));
        if (platform::trim(line.itemCode.view()).empty()) {
            text += std::string(13, ' ') + line.lineText.str();
        } else {
            text += line.itemCode.str() + platform::trimRight(line.lineText.view()) + "\t" +
                    core::formatAmount(line.quantity, 100);
        }
        text += "\r\n";
    }
    core::replaceWithBracket(till, platform::resolvePath(path), text);
    closeSale(till);
}

bool allDigits(const std::string& text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}

// The refusals come before any write; the sale stays open.
bool refuse(core::Till& till, core::WriteModeScope& bracket, core::Message message) {
    bracket.commit();
    core::showMessage(till, message);
    return false;
}

}  // namespace

std::string documentKeyPrefix(int32_t keyRecordNumber) {
    char hex[16];
    std::snprintf(hex, sizeof hex, "%X", static_cast<unsigned>(keyRecordNumber));
    return lastFour(hex);
}

bool isSafeQuickCode(const std::string& code) {
    // The Nordic letters as the program writes them (Windows-1252).
    static const std::string kNordicLetters = "ÅÄÖåäö"_w;
    if (code.empty()) return false;
    for (const char c : code) {
        const auto byte = static_cast<unsigned char>(c);
        const bool safe = (byte < 128 && std::isalnum(byte) != 0) || c == '-' || c == '_' ||
                          kNordicLetters.find(c) != std::string::npos;
        if (!safe) return false;
    }
    return true;
}

invoicing::InvoiceTextSale invoiceTextOfSale(core::Till& till, PaymentCode paymentCode,
                                             int32_t customerKeyRecord, int32_t voucherNumber) {
    const SaleWindow& w = saleWindow(till);
    return {codeNumber(paymentCode),
            customerKeyRecord,
            voucherNumber,
            w.asrek[1].text(),
            till.sale.payment.documentNumberLine,
            till.sale.payment.documentDetailLine,
            invoicing::customerReference(till),
            previousSaleLines(till)};
}

std::vector<SaleLineRecord> previousSaleLines(core::Till& till) {
    std::vector<SaleLineRecord> lines;
    for (int16_t n = 1; n <= till.sale.previousSaleLineCount; ++n)
        lines.push_back(till.sale.line(n));
    return lines;
}

void tellSaleNotStored(core::Till& till, const std::exception& error) {
    till.boxes.show(
        " Tositetta ei tallennettu: "_w + error.what() + "\nMyynti on yhä auki. "_w +
            core::whatToDoAfter(error, "Tarkista tietokansion yhteys ja yritä uudelleen."_w),
        ui::kOkOnly + ui::kIconStop, " VIRHETILANNE");
}

bool storeSaleDocument(core::Till& till, core::WriteModeScope& bracket, PaymentCode paymentCode) {
    SaleWindow& w = saleWindow(till);
    const int16_t lineCount = till.sale.saleLineCount;
    const int16_t previousCount = till.sale.previousSaleLineCount;
    std::string quickCode;
    std::string rowsPath;
    if (isRecipe(paymentCode)) {
        quickCode = till.sale.payment.recipeQuickCode;
        if (!isSafeQuickCode(quickCode))
            return refuse(till, bracket, core::Message::entryNotAPayment);
    } else if (paymentCode == PaymentCode::AutomaticInvoicingRows) {
        const std::string customer = platform::trim(w.akoodi0.text());
        // Codes that are no whole number would all share one row file.
        if (!allDigits(customer)) return refuse(till, bracket, core::Message::paymentNeedsCustomer);
        char digits[32];
        std::snprintf(digits, sizeof digits, "%04lld",
                      static_cast<long long>(wholeValue(customer)));
        rowsPath = till.dataFolder + digits + ".bix";
    }
    try {
        if (paymentCode == PaymentCode::AutomaticInvoicingRows) {
            appendAutomaticRows(till, rowsPath);
        } else if (!quickCode.empty()) {
            storeRecipe(till, paymentCode, quickCode);
        } else {
            storeOfferOrOrder(till, paymentCode);
        }
    } catch (const std::exception& error) {
        // Nothing of a document half written stays.
        try {
            bracket.abandon();
        } catch (const std::exception&) {
            // The journal keeps it undoable; the next bracket or start takes it back.
        }
        till.sale.saleLineCount = lineCount;
        till.sale.previousSaleLineCount = previousCount;
        tellSaleNotStored(till, error);
        return false;
    }
    return leaveStoringBracket(till, bracket, [&](const std::exception& error) {
        till.sale.saleLineCount = lineCount;
        till.sale.previousSaleLineCount = previousCount;
        tellSaleNotStored(till, error);
    });
}

}  // namespace sale
