#include "sale/on_screen_receipt.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "core/amount_format.h"
#include "core/entry_fields.h"
#include "core/field_help.h"
#include "core/key_register.h"
#include "core/till.h"
#include "devices/receipt_lines.h"
#include "devices/receipt_text.h"
#include "devices/receipt_view.h"
#include "invoicing/invoice_question_dialog.h"
#include "platform/text.h"
#include "reports/recent_transactions.h"
#include "sale/field_value.h"
#include "sale/product_code_field.h"
#include "sale/sale_line_checks.h"
#include "sale/sale_line_recall.h"
#include "sale/sale_state.h"
#include "sale/sale_window.h"

namespace sale {

using namespace platform::literals;
using devices::kBlankReceiptLine;
using devices::kReceiptRule;

namespace {

constexpr int16_t kMarkedLineWidth = 44;
// The rows of the picture: the plain view, the view above the subtotal or " ... jatkuu ", and the
// statement preview.
constexpr int kReceiptViewRows = 22;
constexpr int kScrolledViewRows = 20;
constexpr int kStatementViewRows = 23;
// A receipt shorter than this fits the picture and is never scrolled.
constexpr int kShortestScrolledReceipt = 19;

// Each optional line counts only when its value of "Kuitit" is exactly "On".
bool optionalLineOn(const core::Till& till, const char* key) {
    return till.registry.get("Kuitit", key, "Ei") == "On";
}

// A key record the line does not name shows a star.
std::string orStar(const std::string& text, int32_t keyRecord) {
    return keyRecord == 0 ? "*" : text;
}

// A note or a name that happens to end in "*" would pass for the start of a sale line. Past
// column 38 the blank never reaches paper; a shorter line gets one more.
std::string withoutStartMark(std::string text) {
    if (!text.ends_with('*')) return text;
    if (text.size() >= static_cast<std::size_t>(kMarkedLineWidth)) {
        text.back() = ' ';
    } else {
        text.push_back(' ');
    }
    return text;
}

std::string rightIn(std::string_view text, int width) {
    return platform::right(std::string(static_cast<std::size_t>(width), ' ') + std::string(text),
                           width);
}

// "2", "1.5", "0.1234": at most four decimals and no point on a whole number.
std::string receiptQuantityText(Currency quantity) {
    std::string text = core::commaToPoint(core::formatWithPattern(quantity, "0.####"));
    if (text.ends_with('.')) text.pop_back();
    return text;
}

// A block is one sale line's receipt lines: from its marked first line up to the next one.
bool startsSaleLine(const std::string& receiptLine) {
    return receiptLine.ends_with('*');
}

void printContinued(ui::PictureBox& picture) {
    picture.print(kBlankReceiptLine);
    picture.print(std::string(26, ' ') + " ... jatkuu ");
    picture.print(kBlankReceiptLine);
}

}  // namespace

void composeSaleLineText(core::Till& till, const SaleLineRecord& line) {
    ui::ListBox& receipt = saleWindow(till).myylista;
    const std::string markedName = core::padRight(" " + std::string(line.lineText.view()), 38) +
                                   std::string(kSaleLineStartMark);
    if (platform::trimRight(line.itemCode.view()).empty()) {
        receipt.addItem(markedName);
        return;
    }

    // Only the first line written for a sale line carries the start mark, however many optional
    // lines come before the name: the selection counts sale lines by their marks.
    bool marked = false;
    const auto addOptional = [&](const std::string& text) {
        receipt.addItem(std::string(kBlankReceiptLine) +
                        (marked ? std::string(kSaleLineStartMark.size(), ' ')
                                : std::string(kSaleLineStartMark)));
        marked = true;
        receipt.addItem(withoutStartMark(text));
    };
    if (optionalLineOn(till, "Tuoteluokkarivi")) {
        const int32_t classRecord = line.classKeyRecord;
        addOptional(core::padRight(" " + orStar(core::keyName(till, classRecord), classRecord),
                                   kMarkedLineWidth));
    }
    if (optionalLineOn(till, "Toimittaja")) {
        const int32_t supplierRecord = line.supplierKeyRecord;
        addOptional(core::padRight(
            " " + orStar(supplierRecord == 0 ? std::string()
                                             : core::keyInfoFirstLine(till, supplierRecord),
                         supplierRecord),
            kMarkedLineWidth));
    }
    if (optionalLineOn(till, "Muistiinpanot")) addOptional(" " + std::string(line.noteText.view()));
    receipt.addItem(
        marked ? core::padRight(" " + platform::trim(line.lineText.view()), kMarkedLineWidth)
               : markedName);

    // An internal sale shows no discounts: its lines stand at the prices charged.
    Currency discount = Currency::fromDoubleHalfEven(line.discountPercent);
    if (saleWindow(till).aryhma[11].text().find("/SIS") != std::string::npos) discount = {};
    const bool discounted = discount != Currency{};
    const Currency listAmount = line.quantity * line.listPrice;
    receipt.addItem(
        " " + rightIn(receiptQuantityText(line.quantity), 8) + " " +
        core::padRight(platform::lowerCase(line.unit.view()), 3) +
        rightIn(core::formatUnitPrice(till, discounted ? line.listPrice : line.unitPrice), 12) +
        core::formatAmount(discounted ? listAmount : line.lineTotal, 12) +
        std::string(kAmountLineMark));
    if (!discounted) return;
    receipt.addItem(
        core::padRight("      Alennus " + core::formatDiscountPercent(till, discount) + " % ", 25) +
        core::formatAmount(line.lineTotal - listAmount, 12) + std::string(kDiscountLineMark));
}

void scrollSaleReceipt(core::Till& till, int16_t step) {
    int32_t& offset = till.sale.receiptScrollOffset;
    if (step == 0) {
        offset = 0;
        return;
    }
    SaleWindow& w = saleWindow(till);
    const int count = w.myylista.listCount();
    if (count == 0) {
        reports::showRecentTransactions(till, step);
        return;
    }
    if (count < kShortestScrolledReceipt) return;
    offset += step;
    int start = count - kScrolledViewRows - offset;
    if (start > count - kScrolledViewRows) {
        offset = 0;
        w.myynayta(till, kEndViewOffset, kEndViewKeep);
        devices::composeReceiptText(till, devices::receipt_text::kSubtotal);
        return;
    }
    if (start < 0) {
        offset = count - kScrolledViewRows;
        start = 0;
    }
    w.myykuitti.cls();
    devices::printListLines(w.myykuitti, w.myylista, start, start + kScrolledViewRows - 1);
    printContinued(w.myykuitti);
}

void SaleWindow::myyots(core::Till& till, int16_t mode) {
    if (mode != 0 && mode != 1) return;
    ui::ListBox& list = mode == 0 ? myylista : myylistb;
    list.clear();
    list.addItem(core::centreReceiptLine(till.shopHeader1));
    for (const std::string* header : {&till.shopHeader2, &till.shopHeader3}) {
        if (!platform::trim(*header).empty()) list.addItem(core::centreReceiptLine(*header));
    }
    list.addItem(std::string(kBlankReceiptLine));
    if (mode == 1) return;

    if (till.sale.paymentOnlyMode != 0) {
        list.addItem(std::string(kReceiptRule));
        list.addItem(till.sale.payment.frame == core::PaymentFrameKind::CardPayment
                         ? "       OSASUMMAN MAKSU KORTILLA       "
                         : "       KÄTEISKUITTI NOSTO/PANO        "_w);
        list.addItem(std::string(kReceiptRule));
        list.addItem(std::string(kBlankReceiptLine));
    } else {
        list.addItem(" TUOTE     HINTAERITTELY     YHTEENSÄ "_w);
        list.addItem(std::string(kReceiptRule));
    }
    piFrame.setCaption("Kuitti");
    myynayta(till, 0, 0);
}

void SaleWindow::recallSaleLine(core::Till& till) {
    recallSelectedSaleLine(till);
}

std::string SaleWindow::customerReference(const core::Till& till) const {
    return invoicing::customerReference(till);
}

devices::ReceiptSale SaleWindow::receiptSale(const core::Till& till) const {
    const SaleState& sale = till.sale;
    return {sale.saleLines,     sale.saleLineCount,     sale.previousSaleLineCount,
            sale.saleVatTotals, sale.inMoneyMovement(), sale.postingText};
}

bool SaleWindow::moneyMovement(const core::Till& till) const {
    return till.sale.inMoneyMovement();
}

bool SaleWindow::cardPartOfSplitPayment(const core::Till& till) const {
    return !till.sale.cardPartPaymentRest.empty();
}

void SaleWindow::closeSale(core::Till& till) {
    till.sale.saleLineCount = 0;
}

void SaleWindow::myynayta(core::Till& /*till*/, int16_t offset, int16_t keep) {
    devices::showListEnd(myykuitti, myylista, kReceiptViewRows, offset, keep);
}

void SaleWindow::previewAccountStatement() {
    devices::showListEnd(myykuitti, myylistb, kStatementViewRows, 0, 0);
}

void SaleWindow::myytos(core::Till& till, int16_t step) {
    const int64_t current = std::max(facts_.selectedLine, 0);
    const int64_t selected = step == 0 ? 1 : current + step;
    if (selected <= 0) return;
    const int16_t lines = getSaleLineCount(till);
    if (selected > lines) {
        myykuitti.setBackColor(kLineEntryColour);
        facts_.recalledLineCode.clear();
        myynayta(till, kEndViewOffset, kEndViewKeep);
        devices::composeReceiptText(till, devices::receipt_text::kSubtotal);
        facts_.selectedLine = lines + 1;
        Tkoodi0.setText("");
        core::enableEntryFields(till, 0);
        core::showFieldHelp(till, kHelpLineEntry);
        return;
    }
    facts_.selectedLine = static_cast<int>(selected);

    // The receipt lines of the selected sale line; none when the receipt has fewer sale lines
    // than the sale (then only the end of the receipt is shown).
    const int count = myylista.listCount();
    int blockFirst = -1;
    int blockLast = -1;
    int64_t seen = 0;
    for (int row = 0; row < count; ++row) {
        if (!startsSaleLine(myylista.list(row))) continue;
        ++seen;
        if (seen == selected) {
            blockFirst = row;
        } else if (seen == selected + 1) {
            blockLast = row - 1;
            break;
        }
    }
    if (blockFirst >= 0 && blockLast < 0) blockLast = count - 1;

    // Whole pages back from the end of the receipt, so that paging through the sale lines moves
    // the view a page at a time rather than a line.
    int first = count;
    const int anchor = blockFirst >= 0 ? blockFirst : count - 1;
    while (first > anchor) first -= kScrolledViewRows;
    if (first < 0) first = 0;
    int last = std::min(first + kScrolledViewRows - 1, count - 1);
    if (blockLast > last) last = blockLast;

    myykuitti.cls();
    myykuitti.setBackColor(ui::kColorInfoBackground);
    for (int row = first; row <= last; ++row) {
        const bool inBlock = row >= blockFirst && row <= blockLast;
        myykuitti.setFontBold(inBlock);
        myykuitti.setForeColor(inBlock ? kSelectedLineColour : ui::kBlack);
        myykuitti.print(myylista.list(row));
    }
    myykuitti.setFontBold(false);
    myykuitti.setForeColor(ui::kBlack);

    devices::composeReceiptText(till, devices::receipt_text::kRecallLine);
    if (last == count - 1) {
        devices::composeReceiptText(till, devices::receipt_text::kSubtotal);
    } else {
        printContinued(myykuitti);
    }
}

}  // namespace sale
