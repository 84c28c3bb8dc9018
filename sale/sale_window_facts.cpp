// The typed reads and writes of what the sale window keeps for the line in front, the
// receipt and the customer, and the snapshot that puts the shown sale back.

#include <cstdint>
#include <optional>
#include <string>

#include "core/amount_format.h"
#include "platform/currency.h"
#include "platform/text.h"
#include "sale/field_value.h"
#include "sale/payment_key_filter.h"
#include "sale/sale_window.h"

namespace sale {

// Most of these methods are plain reads and writes of the shared facts_ record, so a value set by
// one handler can be read back by another without parsing a control. Where a fact also appears on
// screen, as with the comparison price, the customer caption and the currency word, one method
// writes both the control and the fact, and going past it would let them drift apart. shownSale()
// and showSaleAgain() are a pair: the first copies the receipt rows, line number, customer code
// and goods-lines mark, the second writes them back.
int16_t SaleWindow::selectedLine(int16_t lineCount) const {
    // Line numbers count from 1, and 0 means no line. The stored number is checked only here, on
    // reading: with 5 stored and a lineCount of 3 the answer is 0, while facts_ still holds 5.
    const int selected = facts_.selectedLine;
    return lineCount > 0 && selected >= 1 && selected <= lineCount ? static_cast<int16_t>(selected)
                                                                   : 0;
}

std::string SaleWindow::recalledLineCode() const {
    return facts_.recalledLineCode;
}

std::string SaleWindow::storedLineName() const {
    return facts_.storedLineName;
}

bool SaleWindow::serialAwaited() const {
    return facts_.serialAwaited;
}

std::optional<int64_t> SaleWindow::serialStart() const {
    return facts_.serialStart;
}

int64_t SaleWindow::lineBenefitKeyRecord() const {
    return facts_.benefitKeyRecord;
}

std::string SaleWindow::givenListPrice() const {
    return facts_.givenListPrice;
}

platform::Currency SaleWindow::shownComparisonPrice() const {
    return facts_.comparisonPrice;
}

bool SaleWindow::incomingGoodsNoteShown() const {
    return facts_.incomingGoodsNote;
}

std::string SaleWindow::repricedForCustomer() const {
    return facts_.repricedForCustomer;
}

std::string SaleWindow::customerCaption() const {
    return facts_.customerCaption;
}

std::string SaleWindow::customerNote() const {
    return facts_.customerNote;
}

void SaleWindow::setSelectedLine(int line) {
    facts_.selectedLine = line;
}

void SaleWindow::setRecalledLineCode(const std::string& code) {
    facts_.recalledLineCode = code;
}

void SaleWindow::setStoredLineName(const std::string& name) {
    facts_.storedLineName = name;
}

void SaleWindow::setSerialAwaited(bool awaited) {
    facts_.serialAwaited = awaited;
}

// An empty optional clears the start, which keeps "no start" distinct from a start of 0.
void SaleWindow::setSerialStart(std::optional<int64_t> start) {
    facts_.serialStart = start;
}

void SaleWindow::setLineBenefitKeyRecord(int64_t keyRecord) {
    facts_.benefitKeyRecord = keyRecord;
}

void SaleWindow::clearLineBenefit() {
    facts_.benefitKeyRecord = 0;
}

void SaleWindow::setRepricedForCustomer(const std::string& code) {
    facts_.repricedForCustomer = code;
}

void SaleWindow::showComparisonPrice(platform::Currency price) {
    Labvalsum[1].setCaption(" " + core::formatTwoDecimals(price));
    // The fact is rounded to two decimals, while the label is formatted from the price as passed
    // in.
    facts_.comparisonPrice = price.rounded(2);
}

void SaleWindow::clearComparisonPrice() {
    Labvalsum[1].setCaption("");
    facts_.comparisonPrice = {};
}

// Leaves the customer note as it was; showCustomerHeading() replaces both.
void SaleWindow::captionPartyFrame(const std::string& caption) {
    Asframe.setCaption(caption);
    facts_.customerCaption = caption;
}

void SaleWindow::showCustomerHeading(const std::string& caption, const std::string& note) {
    captionPartyFrame(caption);
    facts_.customerNote = note;
}

// The empty note matters: without it the previous customer's note would stay behind the neutral
// caption.
void SaleWindow::showNoCustomerHeading() {
    showCustomerHeading("Asiakas", "");
}

void SaleWindow::markGoodsLines(bool hasLines) {
    facts_.goodsLines = hasLines;
}

void SaleWindow::markCustomerTextFocus(bool focused) {
    facts_.customerTextFocused = focused;
}

void SaleWindow::setPaymentHint(const std::string& hint) {
    facts_.paymentHint = hint;
}

void SaleWindow::showCurrencyWord(const std::string& word) {
    for (ui::Label& label : vtex) label.setCaption(word);
    facts_.currencyWord = word;
}

SaleWindow::ShownSale SaleWindow::shownSale() const {
    // Takes the stored line number unchecked, so that showSaleAgain() puts back exactly what was
    // there.
    ShownSale shown{{}, facts_.selectedLine, akoodi0.text(), facts_.goodsLines};
    for (int row = 0; row < myylista.listCount(); ++row)
        shown.receipt.push_back(myylista.list(row));
    return shown;
}

void SaleWindow::showSaleAgain(const ShownSale& shown, const std::string& totalText) {
    // addItem() adds to what is listed, so without clearing first the restored rows would follow
    // the ones on show.
    myylista.clear();
    for (const std::string& row : shown.receipt) myylista.addItem(row);
    facts_.selectedLine = shown.selectedLine;
    // The total field shows the sale's own total again, not the one the lines refused.
    Annettu[kTotalField].setText(totalText);
    akoodi0.setText(shown.customerCode);
    facts_.goodsLines = shown.goodsLines;
}

}  // namespace sale
