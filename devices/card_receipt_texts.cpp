/*
 * Writes the card payment's texts into the sale window's lists. A payment takes one of three
 * forms: a full slip with a signature field, a note that a separate voucher was given, or the text
 * a payment terminal left in a file. Each form adds to the receipt, but only the full one fills
 * the slip, and all three finish by showing the payment on the customer display. Without a sale
 * view they do nothing.
 */
#include "devices/card_receipt_texts.h"

#include <cstdio>
#include <optional>
#include <vector>

#include "core/amount_format.h"
#include "core/date_format.h"
#include "core/number_series.h"
#include "core/record_files.h"
#include "core/text_lines.h"
#include "core/till.h"
#include "devices/closing_receipt.h"
#include "devices/customer_display.h"
#include "devices/receipt_blocks.h"
#include "devices/receipt_lines.h"
#include "devices/sale_receipt_view.h"
#include "platform/file.h"
#include "platform/text.h"
#include "ui/controls.h"

namespace devices {

using platform::Currency;

namespace {

constexpr std::size_t kSlipWidth = 40;
constexpr long kNumberColumn = 10;
constexpr long kNumberWidth = 19;
constexpr long kShownDigits = 5;
// 23 characters and the 14 of `kReceiptEquals` make 37, the width of the receipt's number line as
// well.
constexpr long kReferencePart = 23;
const std::string kReceiptEquals = " " + std::string(13, '=');

// Cuts and pads, so the result has exactly 40 characters.
std::string slipLine(std::string_view text) {
    return core::padRight(platform::left(text, kSlipWidth), static_cast<int16_t>(kSlipWidth));
}

// " OIKAISTU " for a refund or a correction.
std::string chargeWord(Currency amount) {
    // An amount of 0 counts as a charge.
    return amount < Currency{} ? " OIKAISTU " : " VELOITUS ";
}

// " Aviite: " and the reference, then the authorisation code with "*" when it was typed in.
std::string referenceLine(const std::string& reference, const SaleReceiptView& sale) {
    std::string line = " Aviite: " + reference;
    const std::string code = sale.authorisationCode();
    if (!code.empty()) {
        // The added blanks bring a code of four to six characters up to seven, so the mark after
        // it stands in the same place; a longer code is cut.
        line += " / VK:" + platform::left(code + "   ", 7) + (sale.authorisedOnline() ? " " : "*");
    }
    return line;
}

void addSlipHeader(core::Till& till, ui::ListBox& slip) {
    slip.addItem(core::centreReceiptLine(till.shopHeader1));
    // The first heading line is added even when empty, these two only when they hold text.
    for (const std::string* header : {&till.shopHeader2, &till.shopHeader3}) {
        if (!header->empty()) slip.addItem(core::centreReceiptLine(*header));
    }
    slip.addItem(std::string(kBlankReceiptLine));
}

void addSignature(ui::ListBox& slip) {
    slip.addItem(std::string(kReceiptRule));
    for (int n = 0; n < 2; ++n) slip.addItem(std::string(kBlankReceiptLine));
    slip.addItem(" ALLEKIRJOITUS ");
    for (int n = 0; n < 2; ++n) slip.addItem(std::string(kBlankReceiptLine));
    slip.addItem(" " + std::string(36, '_'));
    slip.addItem(std::string(kBlankReceiptLine));
}

}  // namespace

std::string cardArchiveReference(core::Till& till) {
    const std::string date = core::formatDateShort(till.transactionTime);  // DD.MM.YY
    char number[16];
    std::snprintf(number, sizeof number, "%06d", static_cast<int>(core::nextVoucherNumber(till)));
    // Puts the year first: 05.03.24 gives "240305", followed by the till's id and the voucher
    // number in at least six digits, 42 as "000042".
    return platform::mid(date, 7, 2) + platform::mid(date, 4, 2) + platform::left(date, 2) +
           std::string(till.storeRecord.tillId.view()) + number;
}

// Builds the slip and the receipt side by side, because they share the card name and the usage
// line but differ in the number, the reference and the layout of the amount.
void composeCardSlip(core::Till& till) {
    SaleReceiptView* sale = saleReceiptView(till, true);
    if (sale == nullptr) return;
    ui::ListBox& receipt = sale->receiptLines();
    ui::ListBox& slip = sale->slipLines();
    const Currency amount = sale->tenderedAmount();
    const std::string word = platform::upperCase(platform::trim(sale->currencyWord()));

    addCardPaymentSummary(till);
    addSlipHeader(till, slip);
    composeReceiptBlock(till, receipt_block::kCustomerOnReceipt);
    receipt.addItem(std::string(kBlankReceiptLine));

    const std::string name = " Kortti: " + slipLine(platform::upperCase(till.cardSlip.nameLine));
    slip.addItem(name);
    receipt.addItem(name);
    const std::string usage = till.cardSlip.usageLine;
    if (!usage.empty()) {
        slip.addItem(slipLine(usage));
        receipt.addItem(slipLine(usage));
    }
    const std::string numberLine = till.cardSlip.numberLine;
    slip.addItem(slipLine(numberLine));
    // Trailing blanks go first, so that the last five characters taken for the receipt are the end
    // of the number and not padding.
    const std::string number =
        platform::trimRight(platform::mid(numberLine, kNumberColumn, kNumberWidth));
    // The slip gets the whole number line, the receipt only the last five characters behind dots.
    receipt.addItem(" Numero: ........." + platform::right(number, kShownDigits) + kReceiptEquals);
    receipt.addItem(" Maksut:" + chargeWord(amount) + core::alignRight(word, 5) +
                    core::formatAmount(amount, 14));

    // Formed once and used for the slip, the receipt and the sale, so that all three carry the
    // same reference.
    const std::string reference = cardArchiveReference(till);
    sale->keepCardArchiveReference(reference);
    const std::string line = referenceLine(reference, *sale);
    slip.addItem(slipLine(line));
    // The label takes 9 of the 23 characters, which leaves 14 for the reference; what follows,
    // such as the authorisation code, is cut off here and stands in full only on the slip.
    receipt.addItem(platform::left(line, kReferencePart) + kReceiptEquals);
    slip.addItem(std::string(kReceiptRule));
    slip.addItem(slipLine(" Maksut:" + chargeWord(amount) + "     " + word +
                          core::formatAmount(amount, 10)));
    addSignature(slip);
    showPaidByCardOnDisplay(till);
}

// Leaves the slip untouched, and `a4SaleDocuments` takes lines on the slip as the sign of a card
// part.
void composeImprintNote(core::Till& till) {
    SaleReceiptView* sale = saleReceiptView(till, true);
    if (sale == nullptr) return;
    ui::ListBox& receipt = sale->receiptLines();
    receipt.addItem(std::string(kBlankReceiptLine));
    receipt.addItem(" Korttimaksusta on annettu oma tosite");
    showPaidByCardOnDisplay(till);
}

// Narrows a terminal's line by cutting fixed columns. Without a colon, columns 20 to 23 are
// dropped. With one, columns 4 to 6 go, so "PVM   : 01.02" becomes " PVM: 01.02".
std::string terminalReceiptLine(std::string_view line) {
    if (line.find(':') == std::string_view::npos) {
        return " " + platform::left(line, 19) + platform::mid(line, 24);
    }
    std::string merged = " " + platform::left(line, 3) + platform::trim(platform::mid(line, 7));
    const std::size_t pair = merged.find("  ");
    // Removes one blank from the first pair only; later pairs stay.
    if (pair != std::string::npos) merged.erase(pair, 1);
    return merged;
}

void mergeTerminalReceipt(core::Till& till) {
    SaleReceiptView* sale = saleReceiptView(till, true);
    if (sale == nullptr) return;
    ui::ListBox& receipt = sale->receiptLines();
    receipt.addItem(std::string(kBlankReceiptLine));
    const std::string path = till.workFolder + "kuitti.txt";
    // A terminal that left no text merges nothing, and one that cannot be read is named to the
    // cashier; the receipt goes on without it.
    const std::optional<std::vector<std::string>> lines = core::readTextLines(till, path);
    if (lines) {
        for (const std::string& line : *lines) {
            // Control bytes are handled before the columns are cut, since the cuts go by position.
            receipt.addItem(terminalReceiptLine(platform::withoutControlBytes(line, false)));
        }
    }
    // Deleted whether or not it could be read, so that the next sale does not merge this payment's
    // text.
    core::deleteFileQuietly(till, platform::resolvePath(path));
    showPaidByCardOnDisplay(till);
}

void showPaidByCardOnDisplay(core::Till& till) {
    // The text is stored in the till first, and the call after it sends what is stored.
    devices::setCustomerDisplayText(till, core::CustomerDisplayOperation::Upper,
                                    "MAKSETTU    KORTILLA");
    sendCustomerDisplay(till);
}

}  // namespace devices
