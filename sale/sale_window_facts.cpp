// The typed reads and writes of what the sale window keeps for the line in front, the
// receipt and the customer, and the snapshot that puts the shown sale back.

#include <cstdint>
#include <optional>
#include <string>

#include "platform/currency.h"
#include "platform/text.h"
#include "sale/field_value.h"
#include "sale/payment_key_filter.h"
#include "sale/sale_window.h"

namespace sale {

int16_t SaleWindow::selectedLine(int16_t lineCount) const {
    const int64_t selected = wholeValue(myylista.tag());
    return lineCount > 0 && selected >= 1 && selected <= lineCount ? static_cast<int16_t>(selected)
                                                                   : 0;
}

std::string SaleWindow::recalledLineCode() const {
    return Tkoodi0.tag();
}

std::string SaleWindow::storedLineName() const {
    return Tnimi.tag();
}

bool SaleWindow::serialAwaited() const {
    return labtnimi.tag() == "x";
}

std::optional<int64_t> SaleWindow::serialStart() const {
    if (Mkpl.tag().empty()) return std::nullopt;
    return wholeValue(Mkpl.tag());
}

int64_t SaleWindow::lineBenefitKeyRecord() const {
    return wholeValue(ale.tag());
}

std::string SaleWindow::givenListPrice() const {
    return ovhtxt.tag();
}

platform::Currency SaleWindow::shownComparisonPrice() const {
    return amountValue(Labvalsum[1].caption());
}

bool SaleWindow::incomingGoodsNoteShown() const {
    return !mes.caption().empty();
}

std::string SaleWindow::shownTotalText() const {
    return ASYHT.caption();
}

platform::Currency SaleWindow::shownTotal() const {
    return amountValue(ASYHT.caption());
}

std::string SaleWindow::repricedForCustomer() const {
    return pro.tag();
}

std::string SaleWindow::customerCaption() const {
    return Asframe.caption();
}

std::string SaleWindow::customerNote() const {
    return Asframe.tag();
}

void SaleWindow::setSelectedLine(int line) {
    myylista.setTag(std::to_string(line));
}

void SaleWindow::setRecalledLineCode(const std::string& code) {
    Tkoodi0.setTag(code);
}

void SaleWindow::setStoredLineName(const std::string& name) {
    Tnimi.setTag(name);
}

void SaleWindow::setSerialAwaited(bool awaited) {
    labtnimi.setTag(awaited ? "x" : "");
}

void SaleWindow::setSerialMarker(const std::string& marker) {
    Mkpl.setTag(marker);
}

void SaleWindow::setLineBenefitKeyRecord(int64_t keyRecord) {
    ale.setTag(std::to_string(keyRecord));
}

void SaleWindow::clearLineBenefit() {
    ale.setTag("");
}

void SaleWindow::setRepricedForCustomer(const std::string& code) {
    pro.setTag(code);
}

void SaleWindow::showCustomerHeading(const std::string& caption, const std::string& note) {
    Asframe.setCaption(caption);
    Asframe.setTag(note);
}

void SaleWindow::showNoCustomerHeading() {
    showCustomerHeading("Asiakas", "");
}

SaleWindow::ShownSale SaleWindow::shownSale() const {
    ShownSale shown{{},          myylista.tag(), ASYHT.caption(),
                    ASYHT.tag(), akoodi0.text(), akoodi0.tag()};
    for (int row = 0; row < myylista.listCount(); ++row)
        shown.receipt.push_back(myylista.list(row));
    return shown;
}

void SaleWindow::showSaleAgain(const ShownSale& shown) {
    myylista.clear();
    for (const std::string& row : shown.receipt) myylista.addItem(row);
    myylista.setTag(shown.selectedLine);
    ASYHT.setCaption(shown.totalText);
    ASYHT.setTag(shown.totalTag);
    // The total field shows the sale's own total again, not the one the lines refused.
    Annettu[kTotalField].setText(shown.totalText);
    akoodi0.setText(shown.customerCode);
    akoodi0.setTag(shown.customerTag);
}

}  // namespace sale
