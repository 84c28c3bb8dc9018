/*
 * Turns the typed line fields into a line of the sale: a free-text line when the product code is
 * blank, otherwise a product line. A product line is checked before anything changes, then
 * replaces or deletes the selected line, is summed into the last one or is added. After that the
 * totals, receipt, customer display and fields are brought up to date, in an order that matters
 * because the later steps read what the earlier ones leave. A product whose notes link another one
 * enters that too, through the same path.
 */
#include "sale/sale_line_entry.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "core/amount_format.h"
#include "core/entry_fields.h"
#include "core/item_index.h"
#include "core/key_register.h"
#include "core/messages.h"
#include "core/till.h"
#include "core/window_views.h"
#include "devices/customer_display.h"
#include "devices/receipt_text.h"
#include "invoicing/invoice_print_mode.h"
#include "platform/text.h"
#include "products/found_item_display.h"
#include "sale/discount_percent.h"
#include "sale/field_value.h"
#include "sale/free_text_dialog.h"
#include "sale/on_screen_receipt.h"
#include "sale/sale_line_checks.h"
#include "sale/sale_state.h"
#include "sale/sale_totals.h"
#include "sale/sale_window.h"

namespace sale {

using namespace platform::literals;
using core::CustomerDisplayOperation;

namespace {

// Each line of a voucher is stored under its three-digit line number and the closing record
// takes the number after the last line: 998 lines keep every number of a voucher its own.
constexpr int kManyLinesFrom = 800;
// From here on the second message is shown after the first one.
constexpr int kVeryManyLinesFrom = 900;
constexpr int16_t kLastVatPercent = 100;
// The smallest step of Currency, one raw unit or 0.0001, so a magnitude below it is exactly zero.
const Currency kSmallestQuantity = Currency::fromRaw(1);

// FullRefused: the line was one too many for the voucher and the payment is asked.
enum class Outcome { Entered, Refused, PaymentForced, FullRefused, TotalBeingChanged };

// The line selected on the on-screen receipt, 0 when none is.
int16_t selectedLine(const core::Till& till, const SaleWindow& w) {
    // The count is passed along because the window's own selection may stand one past the last
    // line, which means that none is selected.
    return w.selectedLine(till.sale.saleLineCount);
}

// The customer's prices are net of VAT: a group "=0%", or a foreign VAT id in the notes.
bool customerWithoutVat(core::Till& till, const SaleWindow& w) {
    // An answer of up to four characters is taken as a plain print mode; a longer one is taken as
    // carrying a foreign VAT id.
    constexpr std::size_t kLongestPrintMode = 4;
    // Both are asked: the print mode is kept for the invoice window whatever the group says.
    const bool foreignVatId =
        invoicing::getInvoicePrintMode(till, w.asrek[1].text()).size() > kLongestPrintMode;
    return platform::upperCase(w.aryhma[11].text()).find("=0%") != std::string::npos ||
           foreignVatId;
}

// Composes the whole receipt again from the sale lines. Needed when a selected line was changed or
// deleted, as its text may stand anywhere in the list; a change to the last line gets by with
// removeLastLineText.
void rebuildReceipt(core::Till& till, SaleWindow& w, int16_t lines) {
    w.myylista.clear();
    w.myyots(till, 0);
    for (int16_t n = 1; n <= lines; ++n) composeSaleLineText(till, till.sale.line(n));
}

// Takes the last sale line's text off the end of the on-screen receipt: up to and including its
// first line, the nearest one from the bottom that ends in "*".
void removeLastLineText(ui::ListBox& receipt) {
    // Works upwards from the bottom. If the last sale line takes two rows and the upper one ends
    // in "*", both go and the rows above stay. An empty list simply ends the loop.
    while (receipt.listCount() > 0) {
        const std::string last = receipt.list(receipt.listCount() - 1);
        receipt.removeItem(receipt.listCount() - 1);
        if (last.ends_with("*")) return;
    }
}

// After the line is in: the receipt view, the selection cleared and the subtotal.
void showReceiptEnd(core::Till& till, SaleWindow& w) {
    w.myynayta(till, kEndViewOffset, kEndViewKeep);
    // One past the last line stands for no selection, so the next entry adds a line instead of
    // replacing one.
    w.setSelectedLine(till.sale.saleLineCount + 1);
    scrollSaleReceipt(till, 0);
    devices::composeReceiptText(till, devices::receipt_text::kSubtotal);
}

// The payment asked at once: the voucher can take no more lines.
Outcome forcePayment(SaleWindow& w) {
    w.maframe.setVisible(true);
    w.Annettu[0].setFocus();
    w.myframe.setHeight(SaleWindow::kPaymentLineFrameHeight);
    return Outcome::PaymentForced;
}

// A line that would be one more than the voucher takes: refused before anything changes.
bool refusedAsOneTooMany(core::Till& till, SaleWindow& w, bool addsLine) {
    // Replacing a line or summing into the last one needs no new number, so a full voucher can
    // still be corrected.
    if (!addsLine || !saleLinesFull(till)) return false;
    core::showMessage(till, core::Message::tooManySaleLines);
    // The returned outcome is dropped: the caller has to report a refusal, since this line did not
    // get in.
    forcePayment(w);
    return true;
}

// The free-text dialog when the run has created it, loaded again when it has been unloaded.
FreeTextDialog* freeTextDialog(const core::Till& till) {
    return core::loaded(core::existingWindow<FreeTextDialog>(till));
}

std::string freeText(const core::Till& till) {
    // Without a dialog the text is empty and an empty line is entered.
    const FreeTextDialog* dialog = freeTextDialog(till);
    return dialog == nullptr ? std::string() : dialog->kysytxt.text();
}

// Stores the dialog's text as a sale line, in place of the selected line or after the last one.
// The free-text path has no amount, stock or VAT checks; a full voucher is what can refuse it.
bool enterFreeTextLine(core::Till& till, SaleWindow& w) {
    SaleState& sale = till.sale;
    const int16_t selected = selectedLine(till, w);
    if (refusedAsOneTooMany(till, w, selected == 0)) return false;
    // Has to come before the count is raised below, because a count of 0 is what tells that the
    // sale is not open yet.
    if (sale.saleLineCount < 1) openSale(till, w);
    const int16_t n = selected != 0 ? selected : ++sale.saleLineCount;
    SaleLineRecord& line = sale.line(n);
    // Clears the whole record first, so that a product line replaced by text leaves no code, price
    // or quantity behind.
    line = SaleLineRecord{};
    line.lineText = freeText(till);
    line.unit = "0";
    if (selected != 0) {
        rebuildReceipt(till, w, sale.saleLineCount);
    } else {
        composeSaleLineText(till, line);
    }
    sumSaleLines(till);
    showSaleTotal(till, w);

    w.myykuitti.setBackColor(SaleWindow::kLineEntryColour);
    w.setRecalledLineCode("");
    // Emptied so that the same text is not entered again with the next line.
    if (FreeTextDialog* dialog = freeTextDialog(till)) dialog->kysytxt.setText("");
    w.markGoodsLines(true);
    showReceiptEnd(till, w);
    return true;
}

// The customer display: the product with its unit price above, the quantity and unit (or
// "YHTEENSÄ" for one piece) and the sale total below.
void showOnCustomerDisplay(core::Till& till, const SaleWindow& w) {
    const SaleState& sale = till.sale;
    const SaleLineRecord& last = sale.saleLines.at(static_cast<std::size_t>(sale.saleLineCount));
    const products::ProductRecord& product = till.currentProduct;
    // Worked back from the line total, so 25.00 for 2.5 pieces shows 10.00. The zero test avoids a
    // division by zero.
    const Currency unitPrice =
        last.quantity == Currency{} ? Currency{} : quotient(last.lineTotal, last.quantity);
    // A summed line shows its whole quantity here, because the summing wrote it back to Mkpl.
    const std::string quantityText =
        last.quantity == Currency::fromUnits(1)
            ? "YHTEENSÄ"_w + std::string(12, ' ')
            : platform::trimLeft(w.Mkpl.text()) + " " + std::string(product.unit.view());
    devices::setCustomerDisplayText(till, CustomerDisplayOperation::Blank, "");
    devices::setCustomerDisplayText(till, CustomerDisplayOperation::Upper,
                                    platform::trimRight(product.name.view()));
    devices::setCustomerDisplayText(till, CustomerDisplayOperation::UpperRight,
                                    " " + core::formatInSystemNumbers(till, unitPrice, "0.00"));
    devices::setCustomerDisplayText(till, CustomerDisplayOperation::Lower, quantityText);
    devices::setCustomerDisplayText(
        till, CustomerDisplayOperation::LowerRight,
        core::formatInSystemNumbers(till, sale.saleLines.at(0).lineTotal, "0.00"));
    devices::sendCustomerDisplay(till);
}

// What step the line entry has reached: the quantity and code it entered, for the linked
// products.
struct FilledLine {
    bool filled = false;
    // Becomes the quantity of a linked product whose link gives none of its own.
    std::string quantityText;
    std::string code;
};

// Fills sale line n from the line fields and the product in front.
FilledLine fillLine(core::Till& till, SaleWindow& w, int16_t n) {
    SaleState& sale = till.sale;
    const products::ProductRecord& product = till.currentProduct;
    // The first line of a sale fixes the customer; a blank code becomes "*".
    if (n == 1 && platform::trim(w.akoodi0.text()).empty()) w.akoodi0.setText("*");
    // A price that differs from the last one the program put in the field was typed by hand, so
    // the benefit key record no longer applies and the line falls back to the key "D*" below.
    if (w.Mhinta.text() != sale.lastPriceText) w.setLineBenefitKeyRecord(0);
    w.markGoodsLines(true);

    SaleLineRecord& line = sale.line(n);
    line.itemCode = product.code.view();
    const std::string notes = platform::upperCase(product.notes.view());
    const std::size_t warranty = notes.find("TAKUU=");
    // The position counts from 1, so + 7 is the first character after "TAKUU=". TAKUU=24 gives 24
    // months, and at most three characters are read.
    line.warrantyMonths = warranty == std::string::npos
                              ? 0
                              : static_cast<int16_t>(wholeValue(
                                    platform::mid(notes, static_cast<long>(warranty) + 7, 3)));
    const int64_t benefit = w.lineBenefitKeyRecord();
    line.benefitKeyRecord =
        benefit != 0 ? static_cast<int32_t>(std::clamp<int64_t>(benefit, INT32_MIN, INT32_MAX))
                     : core::findOrCreateKeyRecord(till, "D*");
    line.quantity = amountValue(w.Mkpl.text());
    line.unitPrice = amountValue(w.Mhinta.text());
    // Rounded to cents here, so the sale is summed from the same amounts that the lines carry.
    line.lineTotal = times(line.quantity, line.unitPrice).rounded(2);
    line.listPrice = amountValue(w.ovhtxt.text());
    // Without a list price the sales price stands in for it, so the two do not differ.
    if (line.listPrice == Currency{}) line.listPrice = line.unitPrice;
    line.unit = product.unit.view();
    // An export rate takes the place of the product's percent for this one line; it is set back to
    // 0 right after, so the next line uses its own product's percent.
    line.vatPercent = sale.exportSaleVatRate != 0 ? sale.exportSaleVatRate : product.vatPercent;
    sale.exportSaleVatRate = 0;
    w.MYtxt[1].setVisible(false);
    w.MYtxt[1].setCaption("");
    line.classKeyRecord = product.classKeyRecord;
    line.supplierKeyRecord = product.supplierKeyRecord;
    const std::string trimmedNotes = platform::trim(product.notes.view());
    // Keeps the first line of the notes. When there is no line break find gives npos and substr
    // keeps the whole text.
    line.noteText = trimmedNotes.substr(0, trimmedNotes.find("\r\n"));
    computeDiscountPercent(till);
    // Read from the field after computeDiscountPercent has run, so the two must stay in this
    // order.
    line.discountPercent = static_cast<float>(platform::leadingDecimal(w.ale.text()));
    line.lineText = w.Tnimi.text();
    return {true, w.Mkpl.text(), std::string(product.code.view())};
}

Outcome refuse(SaleWindow& w) {
    w.Mkpl.setFocus();
    return Outcome::Refused;
}

// The checks that refuse a product line before anything changes.
bool lineAccepted(core::Till& till, SaleWindow& w, int16_t selected, int16_t vatPercent) {
    // Quantity and amount are read from the fields as typed, before any VAT is taken off the price
    // for a customer who buys without it.
    const Currency quantity = amountValue(w.Mkpl.text());
    const Currency lineAmount = times(amountValue(w.Mhinta.text()), quantity);
    if (const std::optional<int64_t> serialStart = w.serialStart()) {
        // The marker is the length of the product's name and mid counts from 1, so with a name of
        // 7 characters the serial starts at the 8th.
        const std::string serial = platform::mid(w.Tnimi.text(), *serialStart + 1);
        const std::string refusal = checkSerialNumberAtSale(till, serial);
        if (!refusal.empty()) {
            till.boxes.show(refusal, ui::kOkOnly + ui::kIconExclamation, " Sarjanumerotuote ");
            return false;
        }
    }
    const core::ControlRecord& limits = till.controlRecord;
    if (magnitude(lineAmount) > scaled(limits.maxLineAmount, 100, 1)) {
        core::showMessage(till, core::Message::lineAmountTooLarge);
        return false;
    }
    // With no lines the payment total may still be that of an earlier sale, so it counts as zero.
    const Currency before = till.sale.saleLineCount < 1 ? Currency{} : till.sale.payment.exactTotal;
    // Added in 128 bits, because the sum of two 64-bit raw values could overflow and slip under
    // the limit. Both signs are tested, so large returns are held to the same limit.
    const __int128 withLine = static_cast<__int128>(before.raw()) + lineAmount.raw();
    const __int128 mostTotal = scaled(limits.maxSaleTotal, 10, 1).raw();
    if (withLine > mostTotal || -withLine > mostTotal) {
        core::showMessage(till, core::Message::saleTotalTooLarge);
        return false;
    }
    // Zero is refused for a new line only; on a selected line it is the way to delete it.
    if (selected == 0 && magnitude(quantity) < kSmallestQuantity) {
        core::showMessage(till, core::Message::zeroQuantity);
        return false;
    }
    // A line being deleted skips the VAT test, so that a line whose product has a bad percent can
    // still be taken out.
    const bool deleting = selected != 0 && quantity == Currency{};
    if (!deleting && (vatPercent < 0 || vatPercent > kLastVatPercent)) {
        till.boxes.show("Tuotteen arvonlisäveroprosentti "_w + std::to_string(vatPercent) +
                            " ei ole sallittu: prosentin on oltava 0 - 100.\nRiviä ei lisätty "
                            "myyntiin. Korjaa tuotteen ALV-prosentti tuoterekisterissä."_w,
                        ui::kOkOnly + ui::kIconExclamation, " VIRHETILANNE");
        return false;
    }
    return true;
}

// The price fields net of VAT for a customer who buys without it.
void removeVatFromPrices(core::Till& till, SaleWindow& w) {
    products::ProductRecord& product = till.currentProduct;
    // Guards the division in netOfVat: a percent of -100 or less would leave no positive divisor.
    const int64_t withVat = 100 + product.vatPercent;
    if (till.registry.get("Asiakas", "AlvTapa", "").empty() && withVat > 0) {
        // Asked before Mhinta is rewritten. If the price was the listed one, lastPriceText follows
        // it to the net price, so that fillLine does not take the conversion for a price typed by
        // hand and drop the benefit.
        const bool listedPrice = w.Mhinta.text() == till.sale.lastPriceText;
        w.Mhinta.setText(core::formatUnitPrice(
            till, netOfVat(amountValue(w.Mhinta.text()), product.vatPercent)));
        w.ovhtxt.setText(core::formatUnitPrice(
            till, netOfVat(amountValue(w.ovhtxt.text()), product.vatPercent)));
        if (listedPrice) till.sale.lastPriceText = w.Mhinta.text();
    }
    // Set last, since both conversions above need the percent: 12.40 at 24 % becomes 10.00. With
    // "AlvTapa" set the prices stay as they are and only the percent goes to zero.
    product.vatPercent = 0;
}

// The next product of the chain that the line's notes link with "LT=".
Outcome enterLinkedProduct(core::Till& till, SaleWindow& w, const std::string& notes,
                           const FilledLine& entered, std::vector<std::string>& chain);

// Whether the entry can be added to the last line's quantity: same product, name and unit price,
// with "Rivisummaus" on, as it is by default. Products with serials stay on separate lines as long
// as the serial in the name differs.
bool summable(const core::Till& till, const SaleWindow& w) {
    const SaleState& sale = till.sale;
    if (sale.saleLineCount < 1) return false;
    const SaleLineRecord& last = sale.saleLines.at(static_cast<std::size_t>(sale.saleLineCount));
    return last.itemCode == till.currentProduct.code &&
           platform::trimRight(w.Tnimi.text()) == last.lineText.trimmed() &&
           amountValue(w.Mhinta.text()) == last.unitPrice &&
           till.registry.get("Asiakas", "Rivisummaus", "On") == "On";
}

// The messages build on each other: 800 lines give one, 900 give two and a full voucher gives all
// three.
void warnOfLineCount(core::Till& till) {
    const int count = till.sale.saleLineCount;
    if (count >= kManyLinesFrom) core::showMessage(till, core::Message::manySaleLines);
    if (count >= kVeryManyLinesFrom) core::showMessage(till, core::Message::veryManySaleLines);
    if (count >= kMostSaleLines) core::showMessage(till, core::Message::tooManySaleLines);
}

// Enters the product in front as a line. Whatever can refuse it comes first, so a refusal leaves
// the sale and the fields as they were. The chain holds the codes already entered through links.
Outcome enterProductLine(core::Till& till, SaleWindow& w, std::vector<std::string>& chain) {
    SaleState& sale = till.sale;
    const int16_t selected = selectedLine(till, w);
    const bool withoutVat = customerWithoutVat(till, w);
    // The same choice of percent that fillLine will store: an export rate first, then zero for a
    // customer without VAT, then the product's own.
    const int16_t vatPercent = sale.exportSaleVatRate != 0 ? sale.exportSaleVatRate
                               : withoutVat                ? 0
                                                           : till.currentProduct.vatPercent;
    if (!lineAccepted(till, w, selected, vatPercent)) return refuse(w);
    if (refusedAsOneTooMany(till, w, selected == 0 && !summable(till, w))) {
        return Outcome::FullRefused;
    }
    if (sale.saleLineCount < 1) openSale(till, w);

    w.myykuitti.setBackColor(SaleWindow::kLineEntryColour);
    w.setRecalledLineCode("");
    // Done before summable is asked again below, as the stored line it compares with holds the net
    // price.
    if (withoutVat) removeVatFromPrices(till, w);

    const Currency quantity = amountValue(w.Mkpl.text());
    FilledLine entered;
    if (selected != 0) {
        const int16_t lines = sale.saleLineCount;
        if (quantity == Currency{}) {
            sale.saleLines.erase(sale.saleLines.begin() + selected);
            sale.saleLineCount = static_cast<int16_t>(lines - 1);
        } else {
            entered = fillLine(till, w, selected);
        }
        sale.line(0).lineTotal = Currency{};
        rebuildReceipt(till, w, sale.saleLineCount);
    } else if (summable(till, w)) {
        const Currency summed =
            sale.saleLines.at(static_cast<std::size_t>(sale.saleLineCount)).quantity + quantity;
        // Written back to the field because fillLine and the customer display read the quantity
        // from there: 2 on the line and 3 typed become 5.
        w.Mkpl.setText(core::formatAmount(summed, -9));
        removeLastLineText(w.myylista);
        if (summed == Currency{}) {
            // Drops the last record. With three lines the vector holds 0 to 3; resizing to 3
            // leaves 0 to 2, and the count then goes to 2. This happens when, say, 2 pieces are
            // followed by -2.
            sale.saleLines.resize(static_cast<std::size_t>(sale.saleLineCount));
            --sale.saleLineCount;
        } else {
            entered = fillLine(till, w, sale.saleLineCount);
            composeSaleLineText(till, sale.line(sale.saleLineCount));
        }
    } else {
        // The count is raised before fillLine runs, so the new line number is already valid inside
        // it.
        entered = fillLine(till, w, ++sale.saleLineCount);
        composeSaleLineText(till, sale.line(sale.saleLineCount));
    }
    sumSaleLines(till);

    if (sale.saleLineCount == 0) w.markGoodsLines(false);
    showReceiptEnd(till, w);
    showOnCustomerDisplay(till, w);
    showSaleTotal(till, w);
    // Saved now because clearing empties mpanot, and a link to another product is read from these
    // notes.
    const std::string notes = w.mpanot.text();
    core::clearEntryFields(till);

    warnOfLineCount(till);
    // The voucher is full, so the payment is asked and a linked product is not tried.
    if (sale.saleLineCount >= kMostSaleLines) return forcePayment(w);
    if (w.Annettu[2].enabled()) return Outcome::TotalBeingChanged;
    // A link is followed for added or summed lines; changing or deleting a selected line must not
    // bring the linked product in once more.
    if (selected == 0) {
        const Outcome linked = enterLinkedProduct(till, w, notes, entered, chain);
        // These outcomes have moved on to the payment or the total, so the focus must not go back
        // to the product code. A refused linked product does not undo the line already entered,
        // which still counts as entered.
        if (linked == Outcome::PaymentForced || linked == Outcome::FullRefused ||
            linked == Outcome::TotalBeingChanged) {
            return linked;
        }
    }
    w.Tkoodi0.setFocus();
    return Outcome::Entered;
}

Outcome enterLinkedProduct(core::Till& till, SaleWindow& w, const std::string& notes,
                           const FilledLine& entered, std::vector<std::string>& chain) {
    const std::size_t tag = notes.find("LT=");
    if (tag == std::string::npos) return Outcome::Entered;
    // Cuts the link at the end of its line and then at the first blank. "LT=1002=3 text" leaves
    // "1002=3", that is code 1002 and quantity 3; "LT=1002" leaves the quantity of the line just
    // entered.
    std::string link = notes.substr(tag + 3);
    link = link.substr(0, link.find("\r\n"));
    link = link.substr(0, link.find(' '));
    std::string code = link;
    std::string quantity = entered.quantityText;
    if (const std::size_t equals = link.find('='); equals != std::string::npos) {
        code = link.substr(0, equals);
        quantity = core::commaToPoint(link.substr(equals + 1));
    }
    w.Mkpl.setBackColor(ui::kWhite);
    // Makes the linked product the current one, which the rest of the entry works from. When it is
    // not found the first line stays in the sale.
    if (core::holdFoundItem(till, core::findItemByCode(till, code)) < 1) {
        core::showMessage(till, core::Message::linkedProductMissing);
        return Outcome::Entered;
    }
    products::showFoundItem(till);
    w.Mkpl.setText(quantity);
    const std::string found = till.currentProduct.code.trimmed();
    // A product already in the chain ends it with the message. Without this, two products that
    // link each other would add lines until the voucher was full.
    if (std::find(chain.begin(), chain.end(), found) != chain.end()) {
        core::showMessage(till, core::Message::linkedProductMissing);
        return Outcome::Entered;
    }
    chain.push_back(found);
    // Runs the linked product through the same checks and steps, including its own link if it has
    // one.
    return enterProductLine(till, w, chain);
}

}  // namespace

bool saleLinesFull(const core::Till& till) {
    return till.sale.saleLineCount >= kMostSaleLines;
}

bool enterSaleLine(core::Till& till) {
    SaleWindow& w = saleWindow(till);
    if (platform::trimRight(w.Tkoodi0.text()).empty()) return enterFreeTextLine(till, w);
    // The chain starts with the typed product itself, so a product that links to itself is caught
    // at once.
    std::vector<std::string> chain{till.currentProduct.code.trimmed()};
    const Outcome outcome = enterProductLine(till, w, chain);
    // Being sent to the payment still counts as success when the line got in.
    return outcome != Outcome::Refused && outcome != Outcome::FullRefused;
}

}  // namespace sale
